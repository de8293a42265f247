// Building the zone, and putting it back on reset and new level.
#include "zone.h"

#include "level.h"
#include "state.h"

namespace {

/// A float sum formed in double precision, as the wall sizes are.
float sumInDouble(float a, double b)
{
    return static_cast<float>(a + b);
}

}  // namespace

GameZone::GameZone(float ballRadius, float brickSizeX, float brickSizeY, float width,
                   float height)
    : height(height), width(width), brickSizeX(brickSizeX), brickSizeY(brickSizeY)
{
    paddle.reset(thePaddle);
    const Paddle& p = *paddle;
    ball = std::make_unique<Ball>(p.x + p.sizeX / 2, p.y + 2 * ballRadius, ballRadius, 2.5f);
    ball->stuck = true;

    const float h = sumInDouble(height, 0.1);
    walls = {
        Wall(-0.1f, 0, sumInDouble(width, 0.2), 0.1f, floorSide),
        Wall(0, h, width, 0.1f, ceilingSide),
        Wall(-0.1f, h, 0.1f, h, leftSide),
        Wall(width, h, 0.1f, h, rightSide),
    };

    bricks = generateBricks(*this, brickCount, brickSizeX, brickSizeY);

    savedBall = *ball;
    savedPaddle = *paddle;
    savedBricks = bricks;
    savedWalls = walls;
}

namespace {

/// Puts ball, paddle and walls back as they were built; the ball waits on the paddle again.
void restoreAllButBricks(GameZone& zone)
{
    *zone.ball = zone.savedBall;
    *zone.paddle = zone.savedPaddle;
    zone.walls = zone.savedWalls;
    zone.ball->stuck = true;
}

}  // namespace

void resetLevel()
{
    restoreAllButBricks(*theZone);
    theZone->bricks = theZone->savedBricks;
}

void newLevel()
{
    GameZone& zone = *theZone;
    restoreAllButBricks(zone);
    zone.bricks = generateBricks(zone, zone.brickCount, zone.brickSizeX, zone.brickSizeY);
}
