// Paddle control on x and z: by the keys, and by following the ball in auto mode.
#include "objects.h"
#include "platform.h"
#include "zone.h"

#include <initializer_list>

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

/// One way along an axis: its key, the wall that stops the paddle there, and the speed.
struct Way {
    int key;
    int wall;
    float speed;
};

/// The key velocity on one axis: none while both keys are held, else the held key's way unless
/// its wall stops the paddle.
float keyVelocity(const GameZone& zone, const Paddle& paddle, const Way& minus,
                  const Way& plus)
{
    using platform::keyHeld;
    if (keyHeld(minus.key) && keyHeld(plus.key))
        return 0;
    for (const Way* way : {&minus, &plus})
        if (keyHeld(way->key))
            return touchesWall(zone, paddle, way->wall) ? 0 : way->speed;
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
    const Way left{'A', leftSide, -keySpeed}, right{'D', rightSide, keySpeed};
    const Way back{'W', backSide, -keySpeed}, front{'S', frontSide, keySpeed};
    velX = keyVelocity(zone, *this, left, right);
    velZ = keyVelocity(zone, *this, back, front);
    x += velX * seconds;
    z += velZ * seconds;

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
    x += velX * seconds;
    z += velZ * seconds;
}
