#include "platform.h"

#include <gtest/gtest.h>

#include <string>

TEST(Time, TickCountsMillisecondsOfWallTime)
{
    const long long before = platform::tickMs();
    platform::sleepMs(20);
    const long long elapsed = platform::tickMs() - before;
    // A 20 ms sleep never returns early; a tick in microseconds or in processor time would
    // read thousands here, or next to nothing.
    EXPECT_GE(elapsed, 20);
    EXPECT_LT(elapsed, 10000);
}

class SteppedClock : public testing::Test {
protected:
    void TearDown() override { platform::stepClock(-1, 0); }
};

TEST_F(SteppedClock, EveryFrameCountsItsStepWhateverTheWallClockSays)
{
    platform::stepClock(20, 0);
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

TEST_F(SteppedClock, AKeyPressLetsTheGivenFramesRunThenTimeStandsStill)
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
        platform::stepClock(10, 3);
        const long long start = platform::tickMs();
        for (char event : c.events) {
            if (event == 'f')
                platform::newFrame();
            else
                platform::keyEvent(' ', event == 'p');
        }
        EXPECT_EQ(platform::tickMs() - start, c.elapsed);
    }
    platform::releaseAllKeys();
}
