/*
 * Checks how debugging settings are read from text. frameClock and switchOn take the values as
 * plain arguments and report a refused one in a list the caller passes, so their tests leave the
 * environment alone; environmentFlag looks a variable up by name, so its test sets a real one and
 * clears it afterwards. A refused value has the same effect as one not set.
 */
#include "debugging.h"
#include "environment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using platform::FrameClock;

// An expected message is the variable's name, the value in quotes and one of these endings, as in
// TESSERIX_FRAME_MS='0' followed by this one.
const std::string notAFrameTime =
    " ignored: it takes a whole number of milliseconds from 1 to 1000 (below 0: the real clock)";
const std::string notAFrameCount =
    " ignored: it takes a whole number of frames from 1 to 1000000";
// For a frames-per-key value with no frame clock to act on, because the frame time is unset, below
// 0 or refused.
const std::string noFrameTime = " ignored: it needs TESSERIX_FRAME_MS from 1 to 1000";

struct ClockCase {
    std::string name;
    /// TESSERIX_FRAME_MS and TESSERIX_FRAMES_PER_KEY; nullptr when not set.
    const char* frameMs;
    const char* framesPerKey;
    // Nothing stands for the real clock. A bad count does not cost the frame time: "5" with "0"
    // still gives {5, 0}, the same as with no count set.
    std::optional<FrameClock> clock;
    // In order: the frame time's message comes before the one about frames per key, as the row
    // with abc and 12 expects.
    std::vector<std::string> ignored;
};

TEST(FrameClockSetting, WholeNumbersInRangeOrTheRealClockAndALineForEachValueIgnored)
{
    // Below 0 is a valid request for the real clock and gives no message, however far below:
    // -99999999999 passes in silence where 99999999999 is refused. -0 counts as 0, not as below
    // it. The whole text must be the number, so a blank, a plus sign or a unit spoils it.
    const ClockCase cases[] = {
        {"neither set", nullptr, nullptr, std::nullopt, {}},
        {"a frame time", "20", nullptr, FrameClock{20, 0}, {}},
        {"a frame time and frames per key", "5", "12", FrameClock{5, 12}, {}},
        {"the shortest frame", "1", nullptr, FrameClock{1, 0}, {}},
        {"the longest frame", "1000", nullptr, FrameClock{1000, 0}, {}},
        {"the most frames per key", "5", "1000000", FrameClock{5, 1000000}, {}},
        {"below 0: the real clock", "-1000", nullptr, std::nullopt, {}},
        {"far below 0: the real clock still", "-99999999999", nullptr, std::nullopt, {}},
        {"a frame of no time, which would freeze the game", "0", nullptr, std::nullopt,
         {"TESSERIX_FRAME_MS='0'" + notAFrameTime}},
        {"minus zero", "-0", nullptr, std::nullopt, {"TESSERIX_FRAME_MS='-0'" + notAFrameTime}},
        {"too long a frame", "1001", nullptr, std::nullopt,
         {"TESSERIX_FRAME_MS='1001'" + notAFrameTime}},
        {"past an int", "99999999999", nullptr, std::nullopt,
         {"TESSERIX_FRAME_MS='99999999999'" + notAFrameTime}},
        {"no number", "abc", nullptr, std::nullopt, {"TESSERIX_FRAME_MS='abc'" + notAFrameTime}},
        {"empty", "", nullptr, std::nullopt, {"TESSERIX_FRAME_MS=''" + notAFrameTime}},
        {"hexadecimal", "0x10", nullptr, std::nullopt,
         {"TESSERIX_FRAME_MS='0x10'" + notAFrameTime}},
        {"a unit after the number", "10ms", nullptr, std::nullopt,
         {"TESSERIX_FRAME_MS='10ms'" + notAFrameTime}},
        {"a blank before the number", " 10", nullptr, std::nullopt,
         {"TESSERIX_FRAME_MS=' 10'" + notAFrameTime}},
        {"a plus sign", "+10", nullptr, std::nullopt, {"TESSERIX_FRAME_MS='+10'" + notAFrameTime}},
        {"controls in the value are escaped", "1\n\x1b[2J", nullptr, std::nullopt,
         {"TESSERIX_FRAME_MS='1\\n\\x1b[2J'" + notAFrameTime}},
        {"frames per key without a frame time", nullptr, "12", std::nullopt,
         {"TESSERIX_FRAMES_PER_KEY='12'" + noFrameTime}},
        {"frames per key with the real clock", "-5", "12", std::nullopt,
         {"TESSERIX_FRAMES_PER_KEY='12'" + noFrameTime}},
        {"frames per key with a bad frame time", "abc", "12", std::nullopt,
         {"TESSERIX_FRAME_MS='abc'" + notAFrameTime,
          "TESSERIX_FRAMES_PER_KEY='12'" + noFrameTime}},
        {"no frames per key", "5", "0", FrameClock{5, 0},
         {"TESSERIX_FRAMES_PER_KEY='0'" + notAFrameCount}},
        {"frames per key below 0", "5", "-3", FrameClock{5, 0},
         {"TESSERIX_FRAMES_PER_KEY='-3'" + notAFrameCount}},
        {"frames per key past an int", "5", "2147483648", FrameClock{5, 0},
         {"TESSERIX_FRAMES_PER_KEY='2147483648'" + notAFrameCount}},
        {"too many frames per key", "5", "1000001", FrameClock{5, 0},
         {"TESSERIX_FRAMES_PER_KEY='1000001'" + notAFrameCount}},
    };
    for (const ClockCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> ignored;
        EXPECT_EQ(platform::settings::frameClock(c.frameMs, c.framesPerKey, ignored), c.clock);
        EXPECT_EQ(ignored, c.ignored);
    }
}

TEST(SwitchOn, OneIsOnZeroOffAndAnythingElseOffWithALine)
{
    // Unset and 0 are both off without a message. An empty value is set, so it gets one, and so
    // does 10: starting with a 1 is not enough.
    const struct {
        const char* value;
        bool on;
        bool ignored;
    } cases[] = {
        {nullptr, false, false}, {"1", true, false},    {"0", false, false},
        {"", false, true},       {"false", false, true}, {"true", false, true},
        {"yes", false, true},    {" 1", false, true},    {"10", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? "'" + std::string(c.value) + "'" : "(unset)");
        std::vector<std::string> ignored;
        EXPECT_EQ(platform::settings::switchOn("TESSERIX_NO_CULL", c.value, ignored), c.on);
        // A std::string must not be built from a null pointer; the unset row has `ignored` false,
        // so it never reaches that branch.
        const std::vector<std::string> expected =
            c.ignored ? std::vector<std::string>{"TESSERIX_NO_CULL='" + std::string(c.value) +
                                                 "' ignored: it takes 1 (on) or 0 (off)"}
                      : std::vector<std::string>{};
        EXPECT_EQ(ignored, expected);
    }
}

TEST(EnvironmentFlag, ReadsTheVariableNamed)
{
    const struct {
        const char* value;
        bool flag;
    } cases[] = {{nullptr, false}, {"", false}, {"0", false}, {"1", true}, {"yes", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        setEnvironment("TESSERIX_TEST_FLAG", c.value);
        EXPECT_EQ(platform::environmentFlag("TESSERIX_TEST_FLAG"), c.flag);
    }
    // The environment outlives the test, and the last row left "yes" in the variable.
    setEnvironment("TESSERIX_TEST_FLAG", nullptr);
}

}  // namespace
