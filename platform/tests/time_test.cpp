#include "platform.h"

#include <gtest/gtest.h>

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
