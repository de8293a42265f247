#include "platform.h"

#include <gtest/gtest.h>

#include <cstdlib>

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

TEST_F(SteppedClock, AKeyPressLetsTheGivenFramesRunThenTimeStandsStill)
{
    platform::stepClock(10, 3);
    const long long start = platform::tickMs();
    platform::newFrame();
    EXPECT_EQ(platform::tickMs(), start) << "time ran before any key";

    platform::keyEvent(' ', true);
    for (int frame = 0; frame < 5; ++frame)
        platform::newFrame();
    EXPECT_EQ(platform::tickMs() - start, 30);

    // A release lets nothing run; the next press three frames more.
    platform::keyEvent(' ', false);
    platform::newFrame();
    EXPECT_EQ(platform::tickMs() - start, 30);
    platform::keyEvent('v', true);
    platform::newFrame();
    platform::keyEvent('v', false);
    for (int frame = 0; frame < 4; ++frame)
        platform::newFrame();
    EXPECT_EQ(platform::tickMs() - start, 60);
    platform::releaseAllKeys();
}

TEST(EnvironmentFlag, SetAndNeitherEmptyNorZero)
{
    const struct {
        const char* value;
        bool flag;
    } cases[] = {{nullptr, false}, {"", false}, {"0", false}, {"1", true}, {"yes", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        if (c.value)
            setenv("TESSERIX_TEST_FLAG", c.value, 1);
        else
            unsetenv("TESSERIX_TEST_FLAG");
        EXPECT_EQ(platform::environmentFlag("TESSERIX_TEST_FLAG"), c.flag);
    }
    unsetenv("TESSERIX_TEST_FLAG");
}
