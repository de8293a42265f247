// Construction and copying of the world records.
#include "objects.h"

#include <cmath>

Ball::Ball(float x, float y, float radius, float velocity)
    : Object(x, y, 2 * radius, 2 * radius), velX(velocity), velY(velocity), radius(radius)
{
    // Length of the vector (velocity, velocity): 2.5 gives about 3.5355. A launch divides by the
    // same root to get the two components back.
    speed = static_cast<float>(std::sqrt(2.0)) * velocity;
}

Ball& Ball::operator=(const Ball& other)
{
    if (this == &other)
        return *this;
    radius = other.sizeX * 0.5f;
    sizeX = other.sizeX;
    sizeY = other.sizeY;
    x = other.x;
    y = other.y;
    speed = other.speed;
    velX = other.velX;
    velY = other.velY;
    return *this;
}

void Ball::restOn(const Paddle& paddle)
{
    x = paddle.x + paddle.sizeX * 0.5f;
    // `y` is a top edge, so one diameter above the paddle's top puts the ball's underside on it.
    y = paddle.y + 2 * radius;
}

Paddle startingPaddle()
{
    return Paddle(3, 0.1f, 1, 0.1f);
}
