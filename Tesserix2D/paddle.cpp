// Paddle control on x: by the keys, and by following the ball in auto mode.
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

/// The key velocity: both keys are asked first, A then D; then each alone, A before D.
float keyVelocity(const GameZone& zone, const Paddle& paddle)
{
    using platform::keyHeld;
    if (keyHeld('A') && keyHeld('D'))
        return 0;
    if (keyHeld('A'))
        return touchesWall(zone, paddle, leftSide) ? 0 : -keySpeed;
    if (keyHeld('D'))
        return touchesWall(zone, paddle, rightSide) ? 0 : keySpeed;
    return 0;
}

}  // namespace

void Paddle::steer(GameZone& zone, float seconds)
{
    speed = keyVelocity(zone, *this);
    x += speed * seconds;

    Ball& ball = *zone.ball;
    if (ball.stuck)
        ball.restOn(*this);
}

void Paddle::autoSteer(GameZone& zone, float seconds)
{
    const float b = zone.ball->x;
    const float deadLow = sizeX * 3 * 0.125f + x;
    const float deadHigh = sizeX * 5 * 0.125f + x;
    // Within the middle quarter the paddle keeps the velocity the keys gave it.
    if (!(b >= deadLow && b <= deadHigh)) {
        const float ballVelocity = zone.ball->velX;
        const bool leftTouched = touchesWall(zone, *this, leftSide);
        const bool rightTouched = touchesWall(zone, *this, rightSide);
        if (b < x + sizeX / 2)
            speed = leftTouched ? 0 : static_cast<float>(ballVelocity - 0.01);
        else
            speed = rightTouched ? 0 : static_cast<float>(ballVelocity + 0.01);
        // The ball's velocity may point away from the side it lies on, into the other wall.
        if ((speed < 0 && leftTouched) || (speed > 0 && rightTouched))
            speed = 0;
    }
    x += speed * seconds;
}
