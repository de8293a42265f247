// The order in which a frame is drawn, and the colours and shapes of the flat scene.
#include "scene.h"

#include "state.h"
#include "zone.h"

Painter* thePainter = nullptr;

namespace {

// `Drawn` stays the concrete record type, so overload resolution picks the matching
// `Painter::paint`; a plain `Object` would match none.
template <typename Drawn>
void paint(const Drawn& object)
{
    if (thePainter)
        thePainter->paint(object);
}

}  // namespace

void Ball::draw() const { paint(*this); }
void Wall::draw() const { paint(*this); }
void Brick::draw() const { paint(*this); }
void Paddle::draw() const { paint(*this); }

void drawScene()
{
    // Dereferenced unchecked, so the zone must be built before the first frame.
    const GameZone& zone = *theZone;
    zone.ball->draw();
    zone.paddle->draw();
    for (const Wall& wall : zone.walls)
        wall.draw();
    for (const Brick& brick : zone.bricks)
        brick.draw();
}

Colour wallColour(int side)
{
    return side == floorSide ? blue : black;
}

std::array<Corner, 4> corners(const Object& o)
{
    const float right = o.x + o.sizeX;
    // `y` is the top, so the bottom is found by subtracting: the starting paddle, top 0.1 and
    // height 0.1, ends at 0.
    const float bottom = o.y - o.sizeY;
    return {{{o.x, o.y}, {right, o.y}, {right, bottom}, {o.x, bottom}}};
}

double aspect(int width, int height)
{
    // Widened before dividing, since integer division would turn 1028 by 768 into 1.
    return static_cast<double>(width) / (height > 0 ? height : 1);
}
