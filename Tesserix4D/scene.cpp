// The order in which a frame is drawn, the view mapping and the frame's diagnostics.
#include "scene.h"

#include "state.h"
#include "zone.h"

#include <iostream>

Painter* thePainter = nullptr;

namespace {

template <typename Drawn>
void paint(const Drawn& object, int view)
{
    if (thePainter)
        thePainter->paint(object, view);
}

/// The key help and the view's name.
void drawHud()
{
    if (thePainter)
        thePainter->paintHud(theZone->view);
}

}  // namespace

void Ball::draw(int view) const { paint(*this, view); }
void Brick::draw(int view) const { paint(*this, view); }
void Paddle::draw(int view) const { paint(*this, view); }

void Wall::draw(int view) const
{
    if (!isWallHidden(side, view))
        paint(*this, view);
}

void drawScene()
{
    const GameZone& zone = *theZone;
    // Before any drawing, so the line stands for the frame about to be shown.
    writeDiagnostics(std::cout, zone);
    zone.ball->draw(zone.view);
    for (const Wall& wall : zone.walls)
        wall.draw(zone.view);
    for (const Brick& brick : zone.bricks)
        brick.draw(zone.view);
    drawHud();
    // After the overlay, so the paddle may cover the help line.
    zone.paddle->draw(zone.view);
}

DrawnBox drawnBox(const Object& o, int view)
{
    float across = o.x, acrossSize = o.sizeX;
    float depth = o.z, depthSize = o.sizeZ;
    if (view == 1) {
        across = o.w;
        acrossSize = o.sizeW;
    } else if (view == 2) {
        depth = -o.w;
        depthSize = o.sizeW;
    }
    return {across, across + acrossSize, o.y, o.y - o.sizeY, depth, depth - depthSize};
}

bool isWallHidden(int side, int view)
{
    switch (view) {
    case 0: return side == frontSide || side == lowWSide || side == highWSide;
    case 1: return side == leftSide || side == rightSide || side == frontSide;
    case 2: return side == frontSide || side == backSide || side == lowWSide;
    default: return false;
    }
}

double aspect(int width, int height)
{
    return static_cast<double>(width) / (height > 0 ? height : 1);
}

const char* viewLabel(int view)
{
    static const char* const labels[] = {"XYZ", "WYZ", "XYW"};
    return view >= 0 && view < 3 ? labels[view] : "";
}

float shadowHeight(const Ball& ball)
{
    return ball.overPaddle ? 0.1f : 0;
}

void writeDiagnostics(std::ostream& out, const GameZone& zone)
{
    const Ball& ball = *zone.ball;
    const Wall& highW = zone.walls.at(7);
    const char* gap = "   ";
    out << ball.w << gap << zone.paddle->w << gap << ball.x << gap << highW.x << gap << ball.y
        << gap << highW.y << gap << ball.z << gap << highW.z << std::endl;
}
