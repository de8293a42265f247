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

GameZone::GameZone(float ballRadius, float brickSizeX, float brickSizeY, float brickSizeZ,
                   float width, float height, float depth)
    : height(height), width(width), depth(depth)
{
    paddle.reset(thePaddle);
    const Paddle& p = *paddle;
    ball = std::make_unique<Ball>(p.x + p.sizeX / 2, p.y + 2 * ballRadius, p.z - p.sizeZ / 2,
                                  ballRadius, 2.5f);
    ball->stuck = true;

    const float h = sumInDouble(height, 0.1);
    const float wide = sumInDouble(width, 0.2);
    walls = {
        Wall(-0.1f, 0, 0, wide, 0.1f, depth, floorSide),
        Wall(0, h, 0, width, 0.1f, depth, ceilingSide),
        Wall(-0.1f, h, 0, 0.1f, h, depth, leftSide),
        Wall(width, h, 0, 0.1f, h, depth, rightSide),
        // The front wall lies inside the play space, the back wall outside it.
        Wall(0, h, 0, width, h, 0.1f, frontSide),
        Wall(0, h, -depth, width, h, 0.1f, backSide),
    };

    bricks = generateBricks(*this, 30, brickSizeX, brickSizeY, brickSizeZ);

    savedBall = *ball;
    savedPaddle = *paddle;
    savedBricks = bricks;
    savedWalls = walls;

    this->brickSizeX = brickSizeX;
    this->brickSizeY = brickSizeY;
    this->brickSizeZ = brickSizeZ;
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
    zone.bricks = generateBricks(zone, static_cast<int>(zone.brickCount), zone.brickSizeX,
                                 zone.brickSizeY, zone.brickSizeZ);
}
