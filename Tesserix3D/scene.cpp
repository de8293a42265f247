// The order in which a frame is drawn, the sizes drawing needs, and the diagnostic lines.
#include "scene.h"

#include "state.h"
#include "zone.h"

#include <ostream>

Painter* thePainter = nullptr;

namespace {

template <typename Drawn>
void paint(const Drawn& object)
{
    if (thePainter)
        thePainter->paint(object);
}

/// The key help.
void drawHud()
{
    if (thePainter)
        thePainter->paintHud();
}

}  // namespace

void Ball::draw() const { paint(*this); }
void Wall::draw() const { paint(*this); }
void Brick::draw() const { paint(*this); }
void Paddle::draw() const { paint(*this); }

void drawScene()
{
    const GameZone& zone = *theZone;
    zone.ball->draw();
    for (const Wall& wall : zone.walls)
        if (isWallDrawn(wall.side))
            wall.draw();
    for (const Brick& brick : zone.bricks)
        brick.draw();
    drawHud();
    // After the overlay, so the paddle may cover the help line.
    zone.paddle->draw();
}

DrawnBox drawnBox(const Object& o)
{
    return {o.x, o.x + o.sizeX, o.y, o.y - o.sizeY, o.z, o.z - o.sizeZ};
}

bool isWallDrawn(int side)
{
    return side != frontSide;
}

double aspect(int width, int height)
{
    return static_cast<double>(width) / (height > 0 ? height : 1);
}

float shadowHeight(const Ball& ball)
{
    return ball.overPaddle ? 0.1f : 0;
}

void writeDiagnostics(std::ostream& out, const GameZone& zone)
{
    const Ball& ball = *zone.ball;
    const Wall& right = zone.walls.at(3);
    out << "x:" << right.x << "  " << ball.x + ball.sizeX << std::endl;
    out << "y:" << right.y << "  " << ball.y - ball.sizeY << std::endl;
    out << "z:" << right.z << "  " << ball.z << std::endl;
    out << "  " << zone.paddle->z;
}
