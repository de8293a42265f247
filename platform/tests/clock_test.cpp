#include "platform.h"
#include "testing/seams.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using platform::FrameClock;

TEST(Clock, TickCountsMillisecondsOfWallTime)
{
    const long long before = platform::tickMs();
    platform::sleepMs(20);
    const long long elapsed = platform::tickMs() - before;
    // A 20 ms sleep never returns early; a tick in microseconds or in processor time would
    // read thousands here, or next to nothing.
    EXPECT_GE(elapsed, 20);
    EXPECT_LT(elapsed, 10000);
}

class FrameClockTest : public testing::Test {
protected:
    void TearDown() override
    {
        platform::installFrameClock(std::nullopt);
        platform::releaseAllKeys();
    }
};

TEST_F(FrameClockTest, EveryFrameCountsItsStepWhateverTheWallClockSays)
{
    platform::installFrameClock(FrameClock{20, 0});
    const long long start = platform::tickMs();
    platform::sleepMs(5);
    EXPECT_EQ(platform::tickMs(), start) << "no frame began";
    for (int frame = 0; frame < 3; ++frame)
        platform::newFrame();
    EXPECT_EQ(platform::tickMs() - start, 60);
}

struct StepCase {
    std::string name;
    /// What happens in turn: 'f' a frame begins, 'p' a key goes down, 'r' it goes up.
    std::string events;
    long long elapsed;
};

TEST_F(FrameClockTest, AKeyPressLetsTheGivenFramesRunThenTimeStandsStill)
{
    // Frames of 10 ms, three from each press.
    const StepCase cases[] = {
        {"no key, no time", "fff", 0},
        {"a press lets three frames run", "pfffff", 30},
        {"a release lets nothing run", "pfffffrf", 30},
        {"the next press three frames more", "pfffffrfpfrffff", 60},
        {"a press one frame after another starts the count again", "pfpffff", 40},
        {"two presses in one frame count once", "prpfffff", 30},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        platform::releaseAllKeys();
        platform::installFrameClock(FrameClock{10, 3});
        const long long start = platform::tickMs();
        for (char event : c.events) {
            if (event == 'f')
                platform::newFrame();
            else
                platform::keyEvent(' ', event == 'p');
        }
        EXPECT_EQ(platform::tickMs() - start, c.elapsed);
    }
}

/// A clock to switch to: the frame clock's steps, or nothing for the real clock.
struct Switch {
    const char* name;
    std::optional<FrameClock> clock;
    /// From a frame clock to a frame clock, nothing goes on in between: the tick stays put.
    bool stays;
};

TEST_F(FrameClockTest, SwitchingClocksCarriesTheTickOver)
{
    // The real clock reads far from where a clock that started afresh would stand, so a tick
    // that restarted would show at once; each switch comes after some frames on the clock in
    // use, so that it starts from elsewhere than the one before.
    const Switch switches[] = {
        {"the real clock to a frame clock", FrameClock{20, 0}, false},
        {"one frame clock to another", FrameClock{5, 2}, true},
        {"the same frame clock again", FrameClock{5, 2}, true},
        {"a frame clock to the real clock", std::nullopt, false},
        {"the real clock to the real clock", std::nullopt, false},
        {"the real clock to a frame clock again", FrameClock{1000, 0}, false},
    };
    for (const Switch& s : switches) {
        SCOPED_TRACE(s.name);
        platform::keyEvent(' ', true);
        for (int frame = 0; frame < 4; ++frame)
            platform::newFrame();
        const long long before = platform::tickMs();
        platform::installFrameClock(s.clock);
        const long long after = platform::tickMs();
        EXPECT_GE(after, before) << "the tick went back";
        EXPECT_LT(after - before, 10000) << "the tick leapt ahead";
        if (s.stays) {
            EXPECT_EQ(after, before);
        }
    }
}

TEST_F(FrameClockTest, TheRealClockGoesOnFromWhereTheFrameClockLeftIt)
{
    // A frame clock that ran far ahead of the wall clock: going back to the real clock must
    // not take the tick back with it.
    platform::installFrameClock(FrameClock{1000, 0});
    for (int frame = 0; frame < 100; ++frame)
        platform::newFrame();
    const long long ahead = platform::tickMs();
    platform::installFrameClock(std::nullopt);
    EXPECT_GE(platform::tickMs(), ahead);
    platform::sleepMs(20);
    EXPECT_GE(platform::tickMs() - ahead, 20) << "the real clock counts on from there";
}

}  // namespace
