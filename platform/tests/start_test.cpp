/*
 * Runs platform::startProgram as main would and checks its standard error, the exit status and
 * command line it returns, and the clock it leaves installed. The clock is told apart by
 * behaviour: a sleep moves the real one, newFrame a frame clock. The environment variable, the
 * clock and quiet output belong to the whole process, so they are set afresh for each row and put
 * back after the test.
 */
#include "environment.h"
#include "platform.h"
#include "start.h"
#include "testing/seams.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using Action = platform::CommandLine::Action;

struct StartCase {
    std::string name;
    /// TESSERIX_FRAME_MS; nullptr when not set.
    const char* frameMs;
    std::vector<const char*> arguments;
    /// The frame time of the clock then in use, or nothing for the real clock.
    std::optional<int> frameClockMs;
    // Nothing when the game is to go on; 2 for an unknown option.
    std::optional<int> exitStatus;
    Action action;
    bool quiet;
    std::string err;
};

class StartProgram : public testing::Test {
protected:
    // Runs even after a failed check, so tests that follow find the real clock and standard output
    // no longer quiet.
    void TearDown() override
    {
        setEnvironment("TESSERIX_FRAME_MS", nullptr);
        platform::installFrameClock(std::nullopt);
        platform::quietStandardOutput(false);
    }
};

TEST_F(StartProgram, InstallsTheClockAskedForThenAnswersTheCommandLine)
{
    const std::string badFrameTime =
        "Tesserix2D: TESSERIX_FRAME_MS='0' ignored: it takes a whole number of milliseconds "
        "from 1 to 1000 (below 0: the real clock)\n";
    const std::string unknown = "Tesserix2D: unknown option '--bogus' (see Tesserix2D --help)\n";
    const StartCase cases[] = {
        {"nothing asked", nullptr, {}, std::nullopt, std::nullopt, Action::play, false, ""},
        {"a frame time: the frame clock", "25", {}, 25, std::nullopt, Action::play, false, ""},
        {"below 0: the real clock", "-1", {}, std::nullopt, std::nullopt, Action::play, false,
         ""},
        {"a bad frame time is named under the game's name", "0", {}, std::nullopt,
         std::nullopt, Action::play, false, badFrameTime},
        {"quiet, handed to main", "25", {"-q"}, 25, std::nullopt, Action::play, true, ""},
        {"an unknown option's status", nullptr, {"--bogus"}, std::nullopt, 2,
         Action::unknownOption, false, unknown},
        {"a bad value named before an unknown option", "0", {"--bogus"}, std::nullopt, 2,
         Action::unknownOption, false, badFrameTime + unknown},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier row may have left a frame clock, which would then give the `before` reading
        // below.
        platform::installFrameClock(std::nullopt);
        setEnvironment("TESSERIX_FRAME_MS", c.frameMs);
        std::vector<const char*> argv = {"Tesserix2D"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        argv.push_back(nullptr);

        // Taken on the real clock, while `start` comes from whichever clock startProgram
        // installed: a frame clock has to carry on from here, not begin below it.
        const long long before = platform::tickMs();
        testing::internal::CaptureStderr();
        const platform::Started started = platform::startProgram(
            static_cast<int>(argv.size() - 1), argv.data(), "Tesserix2D", "");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.err);
        EXPECT_EQ(started.exitStatus, c.exitStatus);
        EXPECT_EQ(started.commandLine.action, c.action);
        EXPECT_EQ(started.commandLine.quiet, c.quiet);

        // The clock in use: the real one goes on by itself, a frame clock only with frames.
        const long long start = platform::tickMs();
        EXPECT_GE(start, before) << "the tick went back";
        platform::sleepMs(20);
        // Measured before the frames run, so it holds the effect of the sleep alone.
        const long long slept = platform::tickMs() - start;
        for (int frame = 0; frame < 3; ++frame)
            platform::newFrame();
        if (c.frameClockMs) {
            // No frame began during the sleep, so a frame clock stood still; the three frames then
            // add 3 × 25 = 75 ms.
            EXPECT_EQ(slept, 0);
            EXPECT_EQ(platform::tickMs() - start, 3 * *c.frameClockMs);
        } else {
            EXPECT_GE(slept, 20);
        }
        platform::quietStandardOutput(false);
    }
}

}  // namespace
