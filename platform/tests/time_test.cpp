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
    int frameMs, framesPerKey;
    /// What happens in turn: 'f' a frame begins, 'p' a key goes down, 'r' it goes up.
    std::string events;
    long long elapsed;
};

TEST_F(SteppedClock, AKeyPressLetsTheGivenFramesRunThenTimeStandsStill)
{
    const StepCase cases[] = {
        {"no key, no time", 10, 3, "fff", 0},
        {"a press lets three frames run", 10, 3, "pfffff", 30},
        {"a release lets nothing run", 10, 3, "pfffffrf", 30},
        {"the next press three frames more", 10, 3, "pfffffrfpfrffff", 60},
        {"a press one frame after another starts the count again", 10, 3, "pfpffff", 40},
        {"two presses in one frame count once", 10, 3, "prpfffff", 30},
    };
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        platform::releaseAllKeys();
        platform::stepClock(c.frameMs, c.framesPerKey);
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

