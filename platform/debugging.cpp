// The debugging aids' values: whole numbers in range, a switch of 1 or 0; anything else is
// named on standard error and ignored, so that a typing error never freezes or upsets a game.
#include "debugging.h"
#include "printable.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace platform::settings {
namespace {

/// `value` if all of it is one whole number in decimal that fits an int; no sign but '-', no
/// blanks, no base prefix.
std::optional<int> wholeNumber(std::string_view value)
{
    int number = 0;
    const char* end = value.data() + value.size();
    const auto [stop, error] = std::from_chars(value.data(), end, number);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return number;
}

/// Whether `value` is a minus sign and then digits, not all 0: a number below 0, however large.
bool belowZero(std::string_view value)
{
    return value.size() > 1 && value[0] == '-' &&
           value.find_first_not_of("0123456789", 1) == std::string_view::npos &&
           value.find_first_not_of('0', 1) != std::string_view::npos;
}

/// The name that starts each line on standard error.
const char* programName = "Tesserix";

std::string ignoredLine(const char* name, const char* value, const std::string& why)
{
    return std::string(name) + "='" + printable(value) + "' ignored: " + why;
}

}  // namespace

std::optional<FrameClock> frameClock(const char* frameMs, const char* framesPerKey,
                                     std::vector<std::string>& ignored)
{
    std::optional<FrameClock> clock;
    if (frameMs) {
        const std::optional<int> ms = wholeNumber(frameMs);
        if (ms && *ms >= 1 && *ms <= longestFrameMs)
            clock = FrameClock{*ms, 0};
        // Below 0 is the real clock: nothing to say.
        else if (!belowZero(frameMs))
            ignored.push_back(ignoredLine(
                "TESSERIX_FRAME_MS", frameMs,
                "it takes a whole number of milliseconds from 1 to " +
                    std::to_string(longestFrameMs) + " (below 0: the real clock)"));
    }
    if (framesPerKey) {
        const std::optional<int> frames = wholeNumber(framesPerKey);
        if (!clock)
            ignored.push_back(ignoredLine("TESSERIX_FRAMES_PER_KEY", framesPerKey,
                                          "it needs TESSERIX_FRAME_MS from 1 to " +
                                              std::to_string(longestFrameMs)));
        else if (frames && *frames >= 1 && *frames <= mostFramesPerKey)
            clock->framesPerKey = *frames;
        else
            ignored.push_back(ignoredLine("TESSERIX_FRAMES_PER_KEY", framesPerKey,
                                          "it takes a whole number of frames from 1 to " +
                                              std::to_string(mostFramesPerKey)));
    }
    return clock;
}

bool switchOn(const char* name, const char* value, std::vector<std::string>& ignored)
{
    if (!value)
        return false;
    const std::string_view text = value;
    if (text != "1" && text != "0")
        ignored.push_back(ignoredLine(name, value, "it takes 1 (on) or 0 (off)"));
    return text == "1";
}

void setProgramName(const char* name)
{
    programName = name;
}

void tell(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        std::fprintf(stderr, "%s: %s\n", programName, line.c_str());
}

}  // namespace platform::settings

namespace platform {

bool environmentFlag(const char* name)
{
    std::vector<std::string> ignored;
    const bool on = settings::switchOn(name, std::getenv(name), ignored);
    settings::tell(ignored);
    return on;
}

}  // namespace platform
