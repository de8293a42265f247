#include "paddle_checks.h"

#include <algorithm>

namespace wintest {

double frameSlack(double speed, const KeyHold& hold)
{
    return speed * 3 * hold.longestGap + 0.2;
}

void expectKeyMotion(double moved, double speed, const KeyHold& hold, const char* key,
                     double room)
{
    EXPECT_GT(moved, std::min(0.25 * speed * hold.seconds, room - 0.05))
        << "held " << key << " for " << hold.seconds << " s";
    EXPECT_LT(moved, speed * hold.seconds + frameSlack(speed, hold))
        << "held " << key << " for " << hold.seconds << " s";
    EXPECT_LT(moved, room + 0.03) << "holding " << key << " took the paddle into the wall";
}

long changedPixels(const Image& before, const Image& after,
                   const std::function<bool(const Rgb&)>& match)
{
    long changed = 0;
    const size_t n = std::min(before.pixels.size(), after.pixels.size());
    for (size_t i = 0; i < n; ++i)
        changed += match(before.pixels[i]) != match(after.pixels[i]);
    return changed;
}

}  // namespace wintest
