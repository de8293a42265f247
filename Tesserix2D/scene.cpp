// Colours and shapes of the flat scene.
#include "scene.h"

Colour wallColour(int side)
{
    return side == floorSide ? blue : black;
}

std::array<Corner, 4> corners(const Object& o)
{
    const float right = o.x + o.sizeX;
    const float bottom = o.y - o.sizeY;
    return {{{o.x, o.y}, {right, o.y}, {right, bottom}, {o.x, bottom}}};
}

double aspect(int width, int height)
{
    return static_cast<double>(width) / (height > 0 ? height : 1);
}
