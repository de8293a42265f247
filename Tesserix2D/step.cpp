// One game step of the plane zone, and the ball's collision pass.
#include "step.h"

#include "platform.h"
#include "state.h"
#include "zone.h"

#include <cmath>

namespace {

float positive(float v)
{
    return std::fabs(v);
}

float negative(float v)
{
    return -std::fabs(v);
}

// A face is met when the ball's box reaches across it while its centre is still outside.

/// The face at `face` on an object's low side, met by a ball whose high end is `ballHigh`.
bool meetsLowFace(float face, float ballHigh, float centre)
{
    return ballHigh > face && face > centre;
}

/// The face at `face` on an object's high side, met by a ball whose low end is `ballLow`.
bool meetsHighFace(float face, float ballLow, float centre)
{
    return face > ballLow && centre > face;
}

/// Where the ball meets another box, face by face.
struct Contact {
    bool right, left, underside, top;

    Contact(const Ball& ball, const Object& o)
    {
        const float centreX = ball.x + ball.sizeX * 0.5f;
        const float centreY = ball.y - ball.sizeY * 0.5f;
        right = meetsHighFace(o.x + o.sizeX, ball.x, centreX);
        left = meetsLowFace(o.x, ball.x + ball.sizeX, centreX);
        underside = meetsLowFace(o.y - o.sizeY, ball.y, centreY);
        top = meetsHighFace(o.y, ball.y - ball.sizeY, centreY);
    }

    /// Any face: the contact ends the pass.
    bool any() const { return right || left || underside || top; }

    /// Turns the ball away from the side faces it met.
    void turnOnX(Ball& ball) const
    {
        if (right)
            ball.velX = positive(ball.velX);
        if (left)
            ball.velX = negative(ball.velX);
    }
};

void launchIfAsked(Ball& ball)
{
    // Polled in every step, moving or not, so a press is never left over for later.
    const bool space = platform::keyHeld(' ');
    if (space && ball.stuck) {
        ball.stuck = false;
        ball.velX = ball.velY = static_cast<float>(ball.speed / std::sqrt(2.0));
    }
}

void advance(GameZone& zone, float seconds, bool autoPaddle)
{
    Ball& ball = *zone.ball;
    Paddle& paddle = *zone.paddle;
    launchIfAsked(ball);
    if (!ball.stuck) {
        ball.collide(zone);
        if (ball.stuck) {
            ball.restOn(paddle);
        } else {
            ball.x += ball.velX * seconds;
            ball.y += ball.velY * seconds;
        }
    }
    paddle.steer(zone, seconds);
    if (autoPaddle)
        paddle.autoSteer(zone, seconds);
}

/// Steers the ball by where its left face lies along the paddle: far left sends it almost
/// straight left, far right almost straight right; the speed stays the same.
void bounceOffPaddleTop(Ball& ball, const Paddle& paddle)
{
    const float h = paddle.sizeX * 0.5f;
    const float t = (ball.x - paddle.x + h) / h;
    const float a = t * pi;
    ball.velX = static_cast<float>(-std::sin(a * 0.47) * ball.speed);
    const float square = ball.speed * ball.speed - ball.velX * ball.velX;
    ball.velY = static_cast<float>(std::sqrt(static_cast<double>(square)));
}

}  // namespace

int subStepCount(float seconds)
{
    if (!(seconds > maxSubStepSeconds))
        return 1;
    int steps = static_cast<int>(std::ceil(seconds / maxSubStepSeconds));
    // The float quotient may round up past a whole number of sub-steps, or down below one.
    if (steps > 1 && seconds / static_cast<float>(steps - 1) <= maxSubStepSeconds)
        --steps;
    while (seconds / static_cast<float>(steps) > maxSubStepSeconds)
        ++steps;
    return steps;
}

void update()
{
    const float seconds = frameSeconds;
    const bool autoPaddle = autoPaddleToggle;
    const int steps = subStepCount(seconds);
    const float each = steps == 1 ? seconds : seconds / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i)
        advance(*theZone, each, autoPaddle);
}

void Ball::collide(GameZone& zone)
{
    for (const Wall& wall : zone.walls) {
        if (!overlaps(*this, wall))
            continue;
        switch (wall.side) {
        case floorSide: stuck = true; break;
        case ceilingSide: velY = negative(velY); break;
        case leftSide: velX = positive(velX); break;
        case rightSide: velX = negative(velX); break;
        default: break;
        }
    }

    const Paddle& paddle = *zone.paddle;
    if (overlaps(*this, paddle)) {
        const Contact hit(*this, paddle);
        hit.turnOnX(*this);
        // Last, so that on a corner the bounce wins over the side faces.
        if (hit.top)
            bounceOffPaddleTop(*this, paddle);
        if (hit.any())
            return;
    }

    for (auto brick = zone.bricks.begin(); brick != zone.bricks.end(); ++brick) {
        if (!overlaps(*this, *brick))
            continue;
        const Contact hit(*this, *brick);
        hit.turnOnX(*this);
        if (hit.underside)
            velY = negative(velY);
        if (hit.top)
            velY = positive(velY);
        if (hit.any()) {
            zone.bricks.erase(brick);
            return;
        }
    }
}

bool quitAsked()
{
    return platform::keyHeld(27);
}
