// The level generator: bricks at random cells of a grid inside the zone, none touching another.
#pragma once

#include "objects.h"

#include <vector>

class GameZone;

/// Up to `count` bricks of the given sizes, in the order they were accepted. Draws two `rand`
/// values per attempt and gives up after 2 * count + 1 attempts. A zone with no cell on some
/// axis, or a count of 0 or less, gives no bricks and draws nothing.
std::vector<Brick> generateBricks(const GameZone& zone, int count, float sizeX, float sizeY);
