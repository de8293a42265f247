// The records of the plane zone: ball, bricks, walls and paddle, each an axis-aligned rectangle.
#pragma once

class GameZone;

/// A rectangle over x..x+sizeX and y-sizeY..y: `y` is the top edge.
class Object {
public:
    Object() = default;
    Object(float x, float y, float sizeX, float sizeY) : x(x), y(y), sizeX(sizeX), sizeY(sizeY) {}
    Object(const Object&) = default;
    Object& operator=(const Object&) = default;
    virtual ~Object() = default;

    /// Draws nothing; each record overrides it to draw itself through `thePainter`.
    virtual void draw() const {}

    float x = 0;
    float y = 0;
    float sizeX = 0;
    float sizeY = 0;
    /// The ball's scalar speed; the paddle's signed velocity along x.
    float speed = 0;
};

class Paddle;

class Ball : public Object {
public:
    /// The zone's saved ball before the level is built: all zero.
    Ball() = default;
    /// A square of side 2 * radius with `velocity` on both axes.
    Ball(float x, float y, float radius, float velocity);
    Ball(const Ball&) = default;
    /// Copies box, speed and velocity; radius follows the source's size, and `stuck` stays
    /// the target's own.
    Ball& operator=(const Ball& other);

    /// Turns the ball off the walls, the paddle and at most one brick, which it removes.
    void collide(GameZone& zone);
    /// Sets the ball down on the middle of the paddle's top edge.
    void restOn(const Paddle& paddle);
    void draw() const override;

    /// Waiting on the paddle for launch.
    bool stuck = false;
    float velX = 0;
    float velY = 0;
    /// Always half of sizeX.
    float radius = 0;
};

class Brick : public Object {
public:
    using Object::Object;
    void draw() const override;
};

/// Wall codes: which boundary of the zone a wall is.
enum WallSide : int {
    floorSide = -1,
    ceilingSide = 0,
    leftSide = 1,
    rightSide = 2,
};

class Wall : public Object {
public:
    Wall(float x, float y, float sizeX, float sizeY, int side) : Object(x, y, sizeX, sizeY), side(side)
    {
    }
    void draw() const override;

    /// One of the WallSide codes.
    int side;
};

/// Moves along x only; its velocity there is `speed`.
class Paddle : public Object {
public:
    using Object::Object;

    /// Moves the paddle by the held keys, stopping at the side walls, and carries a waiting ball.
    void steer(GameZone& zone, float seconds);
    /// Outside the middle quarter of the paddle, follows the ball's velocity with a small pull
    /// towards it; moves the paddle again.
    void autoSteer(GameZone& zone, float seconds);
    void draw() const override;
};

/// The paddle every game starts with: x 3..4, y 0..0.1, at rest.
Paddle startingPaddle();

/// Boxes that only touch count as overlapping; a NaN anywhere counts as overlapping too.
inline bool overlaps(const Object& a, const Object& b)
{
    return !(a.x > b.x + b.sizeX || b.x > a.x + a.sizeX  //
             || b.y - b.sizeY > a.y || a.y - a.sizeY > b.y);
}
