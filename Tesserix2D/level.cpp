// Random levels from the unseeded `rand`, so the first level is the same on every run.
#include "level.h"

#include "zone.h"

#include <cmath>
#include <cstdlib>

namespace {

/// How many whole cells of `size` fit in `extent`: the quotient in single precision, floored
/// in double. None when no whole cell fits, or when the quotient is no count at all (a size of
/// 0 gives infinity, 0 over 0 NaN), which no int can hold.
int cells(float extent, float size)
{
    const float whole = static_cast<float>(std::floor(extent / size));
    return whole >= 1 && whole < 1e9f ? static_cast<int>(whole) : 0;
}

}  // namespace

std::vector<Brick> generateBricks(const GameZone& zone, int count, float sizeX, float sizeY)
{
    std::vector<Brick> bricks;
    const int columns = cells(zone.width, sizeX);
    const int rows = cells(zone.height, sizeY);
    if (count <= 0 || columns < 1 || rows < 1)
        return bricks;
    // The lowest brick top sits about two units above the floor, whatever the height.
    const float skip = static_cast<float>(rows) * 2 / zone.height;
    const int levels = static_cast<int>(static_cast<float>(rows) - skip);
    if (levels < 1)
        return bricks;

    bricks.reserve(count);
    int attempts = 0;
    do {
        const float x = static_cast<float>(std::rand() % columns) * sizeX;
        const float y = static_cast<float>(std::rand() % levels) * sizeY + skip * sizeY;
        const Brick candidate(x, y, sizeX, sizeY);
        bool free = true;
        for (const Brick& earlier : bricks) {
            if (overlaps(earlier, candidate)) {
                free = false;
                break;
            }
        }
        if (free)
            bricks.push_back(candidate);
        ++attempts;
    } while (attempts <= 2 * count && static_cast<int>(bricks.size()) < count);
    return bricks;
}
