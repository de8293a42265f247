// Construction and copying of the world records.
#include "objects.h"

#include <cmath>

Ball::Ball(float x, float y, float z, float radius, float velocity)
    : Object(x, y, z, 2 * radius, 2 * radius, 2 * radius),
      velX(velocity), velY(velocity), velZ(velocity), radius(radius)
{
    // The root of 2 although the ball has three axes; a launch spreads this speed over all three.
    speed = static_cast<float>(std::sqrt(2.0)) * velocity;
}

Ball& Ball::operator=(const Ball& other)
{
    if (this == &other)
        return *this;
    radius = other.sizeX * 0.5f;
    sizeX = other.sizeX;
    sizeY = other.sizeY;
    sizeZ = other.sizeZ;
    x = other.x;
    y = other.y;
    z = other.z;
    speed = other.speed;
    velX = other.velX;
    velY = other.velY;
    velZ = other.velZ;
    return *this;
}

void Ball::restOn(const Paddle& paddle)
{
    x = paddle.x + paddle.sizeX * 0.5f;
    y = paddle.y + 2 * radius;
    z = paddle.z - paddle.sizeZ * 0.5f;
}

Paddle startingPaddle()
{
    return Paddle(3, 0.1f, -3, 1, 0.1f, 1);
}
