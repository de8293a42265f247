/*
 * Turns measurements of a running game into test expectations. The distance a held key moved a
 * paddle is bounded by speed, hold time and the room before the wall, and a screenshot is sampled
 * at points projected from the plane z = 0. Failures are reported through non-fatal gtest checks,
 * so one broken expectation does not hide the next.
 */
#include "paddle_checks.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace wintest {

double frameSlack(double speed, const KeyHold& hold)
{
    // The slack grows with the slowest frame: at 4 units per second and a longest gap of 0.05 s it
    // is 4 * 3 * 0.05 + 0.2 = 0.8 units.
    return speed * 3 * hold.longestGap + 0.2;
}

void expectKeyMotion(double moved, double speed, const KeyHold& hold, const char* key,
                     double room)
{
    // The lesser of two bounds counts. At speed 4 held for 0.5 s the paddle must pass 0.5 units,
    // but with only 0.3 units to the wall 0.25 is enough. With the default infinite room the first
    // bound decides.
    EXPECT_GT(moved, std::min(0.25 * speed * hold.seconds, room - 0.05))
        << "held " << key << " for " << hold.seconds << " s";
    EXPECT_LT(moved, speed * hold.seconds + frameSlack(speed, hold))
        << "held " << key << " for " << hold.seconds << " s";
    EXPECT_LT(moved, room + 0.03) << "holding " << key << " took the paddle into the wall";
}

void expectZoneFrontInPlace(const Image& shot)
{
    if (shot.pixels.empty())
        return;  // the capture has failed already
    const Projection screen{static_cast<double>(shot.width), static_cast<double>(shot.height)};
    // The walls' grey, lit or not: equal channels, well away from black and from white.
    const auto isGrey = [](const Rgb& p) {
        return p.r >= 90 && p.r <= 200 && std::abs(p.r - p.g) < 10 && std::abs(p.g - p.b) < 10;
    };
    const auto isWhite = [](const Rgb& p) { return p.r > 240 && p.g > 240 && p.b > 240; };
    struct Side {
        const char* name;
        bool upright;
        int first, last;  // the pixels across its thickness
        int outwards;     // +1 when the outside lies past `last`, -1 when before `first`
    };
    // Image lines grow downwards, so the ceiling starts at its outer face, y = 5.1, and the floor
    // ends at its outer one, y = -0.1; this keeps `first` no greater than `last`.
    const Side sides[] = {
        {"left wall", true, screen.column(-0.1), screen.column(0), -1},
        {"right wall", true, screen.column(6), screen.column(6.1), +1},
        {"ceiling", false, screen.line(5.1), screen.line(5), -1},
        {"floor", false, screen.line(0), screen.line(-0.1), +1},
    };
    const int top = screen.line(5.1), bottom = screen.line(-0.1);
    const int left = screen.column(-0.1), right = screen.column(6.1);
    constexpr int margin = 6;  // pixels, about half a side's thickness
    for (const Side& side : sides)
        for (double along : {0.1, 0.3, 0.5, 0.7, 0.9}) {
            const int at = static_cast<int>(side.upright ? top + along * (bottom - top)
                                                         : left + along * (right - left));
            const auto pixel = [&](int across) -> const Rgb& {
                return side.upright ? shot.at(across, at) : shot.at(at, across);
            };
            // In an 800 by 600 picture the left wall spans columns 77 to 88, so white is expected
            // at 71 and grey must be absent at 94.
            const int outside = side.outwards > 0 ? side.last + margin : side.first - margin;
            const int inside = side.outwards > 0 ? side.first - margin : side.last + margin;
            SCOPED_TRACE(std::string(side.name) + " at " + std::to_string(at) + ", across " +
                         std::to_string(side.first) + ".." + std::to_string(side.last));
            EXPECT_TRUE(isGrey(pixel((side.first + side.last) / 2))) << "no grey on the side";
            EXPECT_TRUE(isWhite(pixel(outside))) << "no white outside, at " << outside;
            EXPECT_FALSE(isGrey(pixel(inside))) << "grey inside, at " << inside;
        }
}

long changedPixels(const Image& before, const Image& after,
                   const std::function<bool(const Rgb&)>& match)
{
    long changed = 0;
    const size_t n = std::min(before.pixels.size(), after.pixels.size());
    // A pixel counts only when its match flips; one that changes colour but matches in both images
    // adds nothing.
    for (size_t i = 0; i < n; ++i)
        changed += match(before.pixels[i]) != match(after.pixels[i]);
    return changed;
}

}  // namespace wintest
