// The debugging aids, read from the environment and checked: the frame clock, which counts
// frames in place of milliseconds, and switches such as TESSERIX_NO_CULL. Without them the games
// behave as designed.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

/// Whether the environment variable `name` is set to 1; set to anything but 1 or 0, it is
/// named on standard error and taken as 0.
bool environmentFlag(const char* name);

/// The frame clock's steps: each frame (newFrame) advances tickMs() by `frameMs`; with
/// `framesPerKey` above 0 only the `framesPerKey` frames from each key press on advance it (a
/// press restarts the count), and between them the game holds still.
struct FrameClock {
    int frameMs;
    /// 0: every frame counts.
    int framesPerKey;

    bool operator==(const FrameClock&) const = default;
};

namespace settings {

/// Frame times TESSERIX_FRAME_MS takes, in milliseconds; below 0 is the real clock.
inline constexpr int longestFrameMs = 1000;
/// The most frames TESSERIX_FRAMES_PER_KEY lets a key press run.
inline constexpr int mostFramesPerKey = 1000000;

/// The clock that TESSERIX_FRAME_MS and TESSERIX_FRAMES_PER_KEY ask for, given their values
/// (nullptr for a variable not set): the frame clock, or nothing for the real one. Each value
/// ignored adds a line to `ignored` that names it and says why.
std::optional<FrameClock> frameClock(const char* frameMs, const char* framesPerKey,
                                     std::vector<std::string>& ignored);

/// Whether a switch such as TESSERIX_NO_CULL, named `name` and set to `value` (nullptr when
/// not set), is on: "1" is on, "0" off; any other value is off and adds a line to `ignored`.
bool switchOn(const char* name, const char* value, std::vector<std::string>& ignored);

/// The program's name that starts each line of `tell`; the start-up sets it.
void setProgramName(const char* name);

/// Writes each of `lines` on standard error, after the program's name.
void tell(const std::vector<std::string>& lines);

}  // namespace settings
}  // namespace platform
