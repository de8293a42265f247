// Paddle control on x, z and w: by the keys, and by following the ball in auto mode.
#include "objects.h"
#include "platform.h"
#include "zone.h"

namespace {

constexpr float keySpeed = 2.5f;

/// Whether `paddle` touches the zone's wall with code `side` (the zone has exactly one).
bool touchesWall(const GameZone& zone, const Paddle& paddle, int side)
{
    for (const Wall& wall : zone.walls)
        if (wall.side == side)
            return overlaps(paddle, wall);
    return false;
}

/// One axis of key control: keys and the walls that stop the paddle on either side.
struct Axis {
    int minusKey, plusKey;
    int minusWall, plusWall;
    /// Which key of the two is tested first when only one is held.
    bool plusFirst;
};

/// The key velocity on one axis; keys are asked in the order the controls were laid out.
float keyVelocity(const GameZone& zone, const Paddle& paddle, const Axis& axis)
{
    using platform::keyHeld;
    if (keyHeld(axis.minusKey) && keyHeld(axis.plusKey))
        return 0;
    const auto toward = [&](int wall, float v) { return touchesWall(zone, paddle, wall) ? 0 : v; };
    if (axis.plusFirst) {
        if (keyHeld(axis.plusKey))
            return toward(axis.plusWall, keySpeed);
        if (keyHeld(axis.minusKey))
            return toward(axis.minusWall, -keySpeed);
    } else {
        if (keyHeld(axis.minusKey))
            return toward(axis.minusWall, -keySpeed);
        if (keyHeld(axis.plusKey))
            return toward(axis.plusWall, keySpeed);
    }
    return 0;
}

/// The auto velocity on one axis: the ball's, pulled 0.01 towards it, never into a wall.
float followVelocity(const GameZone& zone, const Paddle& paddle, float ball, float centre,
                     float ballVelocity, float current, int minusWall, int plusWall)
{
    if (ball == centre)
        return current;
    const bool minusTouched = touchesWall(zone, paddle, minusWall);
    const bool plusTouched = touchesWall(zone, paddle, plusWall);
    float v;
    if (ball < centre)
        v = minusTouched ? 0 : static_cast<float>(ballVelocity - 0.01);
    else
        v = plusTouched ? 0 : static_cast<float>(ballVelocity + 0.01);
    // The ball's velocity may point away from the side it lies on, into the other wall.
    if ((v < 0 && minusTouched) || (v > 0 && plusTouched))
        v = 0;
    return v;
}

}  // namespace

void Paddle::steer(GameZone& zone, float seconds)
{
    velX = keyVelocity(zone, *this, {'A', 'D', leftSide, rightSide, false});
    velZ = keyVelocity(zone, *this, {'W', 'S', backSide, frontSide, true});
    velW = keyVelocity(zone, *this, {'Q', 'E', lowWSide, highWSide, true});
    x += velX * seconds;
    z += velZ * seconds;
    w += velW * seconds;

    Ball& ball = *zone.ball;
    if (ball.stuck) {
        ball.restOn(*this);
        ball.overPaddle = overlapsXZ(ball, *this);
    }
}

void Paddle::autoSteer(GameZone& zone, float seconds)
{
    const Ball& ball = *zone.ball;
    velX = followVelocity(zone, *this, ball.x, x + sizeX / 2, ball.velX, velX, leftSide, rightSide);
    velZ = followVelocity(zone, *this, ball.z, z - sizeZ / 2, ball.velZ, velZ, backSide, frontSide);
    velW = followVelocity(zone, *this, ball.w, w + sizeW / 2, ball.velW, velW, lowWSide, highWSide);
    x += velX * seconds;
    z += velZ * seconds;
    w += velW * seconds;
}
