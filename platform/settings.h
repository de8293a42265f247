// The debugging aids read from the environment, each value read whole and checked; inside the
// platform layer and its tests only.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform::settings {

/// The steps of the frame-counting clock, as stepClock takes them.
struct ClockSteps {
    int frameMs;
    /// 0: every frame counts.
    int framesPerKey;

    bool operator==(const ClockSteps&) const = default;
};

/// Frame times TESSERIX_FRAME_MS takes, in milliseconds; below 0 is the real clock.
inline constexpr int longestFrameMs = 1000;
/// The most frames TESSERIX_FRAMES_PER_KEY lets a key press run.
inline constexpr int mostFramesPerKey = 1000000;

/// The clock that TESSERIX_FRAME_MS and TESSERIX_FRAMES_PER_KEY ask for, given their values
/// (nullptr for a variable not set): the frame-counting clock, or nothing for the real one.
/// Each value ignored adds a line to `ignored` that names it and says why.
std::optional<ClockSteps> clockSteps(const char* frameMs, const char* framesPerKey,
                                     std::vector<std::string>& ignored);

/// Whether a switch such as TESSERIX_NO_CULL, named `name` and set to `value` (nullptr when
/// not set), is on: "1" is on, "0" off; any other value is off and adds a line to `ignored`.
bool switchOn(const char* name, const char* value, std::vector<std::string>& ignored);

/// Writes each of `lines` on standard error, after the program's name.
void tell(const std::vector<std::string>& lines);

}  // namespace platform::settings
