// One game step of the four-axis zone, and the ball's collision pass.
#include "step.h"

#include "platform.h"
#include "state.h"
#include "zone.h"

#include <cmath>
#include <cstdlib>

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
    bool right, left, underside, top, nearZ, farZ;

    Contact(const Ball& ball, const Object& o)
    {
        const float centreX = ball.x + ball.sizeX * 0.5f;
        const float centreY = ball.y - ball.sizeY * 0.5f;
        const float centreZ = ball.z - ball.sizeZ * 0.5f;
        right = meetsHighFace(o.x + o.sizeX, ball.x, centreX);
        left = meetsLowFace(o.x, ball.x + ball.sizeX, centreX);
        underside = meetsLowFace(o.y - o.sizeY, ball.y, centreY);
        top = meetsHighFace(o.y, ball.y - ball.sizeY, centreY);
        nearZ = meetsHighFace(o.z, ball.z - ball.sizeZ, centreZ);
        farZ = meetsLowFace(o.z - o.sizeZ, ball.z, centreZ);
    }

    /// Any face on x, y or z: the contact ends the pass.
    bool any() const { return right || left || underside || top || nearZ || farZ; }

    /// Turns the ball away from the x and z faces it met.
    void turnOnXZ(Ball& ball) const
    {
        if (right)
            ball.velX = positive(ball.velX);
        if (left)
            ball.velX = negative(ball.velX);
        if (nearZ)
            ball.velZ = positive(ball.velZ);
        if (farZ)
            ball.velZ = negative(ball.velZ);
    }
};

void launchIfAsked(Ball& ball)
{
    // Polled in every step, moving or not, so a press is never left over for later.
    const bool space = platform::keyHeld(' ');
    if (space && ball.stuck) {
        ball.stuck = false;
        ball.velX = ball.velY = ball.velZ = ball.speed * 0.5f;
    }
}

void advance(GameZone& zone, float seconds)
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
            ball.z += ball.velZ * seconds;
            ball.w += ball.velW * seconds;
        }
        ball.overPaddle = overlapsXZ(ball, paddle);
    }
    paddle.steer(zone, seconds);
    if (zone.autoPaddle)
        paddle.autoSteer(zone, seconds);
}

void bounceOffPaddleTop(Ball& ball)
{
    ball.velX = static_cast<float>(std::rand() % 10 - 5) / 100;
    const float m = static_cast<float>(std::sqrt(ball.speed * ball.speed - ball.velX * ball.velX));
    ball.velY = m;
    ball.velZ = std::rand() % 2 == 0 ? m : -m;
    ball.velW = std::rand() % 2 == 0 ? m : -m;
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
    GameZone& zone = *theZone;
    zone.view = currentView;
    zone.autoPaddle = autoPaddleToggle;
    const int steps = subStepCount(seconds);
    const float each = steps == 1 ? seconds : seconds / static_cast<float>(steps);
    for (int i = 0; i < steps; ++i)
        advance(zone, each);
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
        case frontSide: velZ = negative(velZ); break;
        case backSide: velZ = positive(velZ); break;
        case lowWSide: velW = positive(velW); break;
        case highWSide: velW = negative(velW); break;
        default: break;
        }
    }

    const Paddle& paddle = *zone.paddle;
    if (overlaps(*this, paddle)) {
        const Contact hit(*this, paddle);
        hit.turnOnXZ(*this);
        // Last, so that on a corner the bounce wins over the side faces.
        if (hit.top)
            bounceOffPaddleTop(*this);
        if (hit.any())
            return;
    }

    const float centreW = w + sizeW * 0.5f;
    for (auto brick = zone.bricks.begin(); brick != zone.bricks.end(); ++brick) {
        if (!overlaps(*this, *brick))
            continue;
        const Contact hit(*this, *brick);
        const float highW = brick->w + brick->sizeW;
        // The high-w face is found over the ball's whole w extent, not by its centre.
        const bool highWFace = highW > w && w + sizeW > highW;
        const bool lowWFace = meetsLowFace(brick->w, w + sizeW, centreW);
        hit.turnOnXZ(*this);
        if (hit.underside)
            velY = negative(velY);
        if (hit.top)
            velY = positive(velY);
        if (highWFace)
            velW = positive(velW);
        if (lowWFace)
            velW = negative(velW);
        // A brick met only on a w face turns the ball and stays.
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
