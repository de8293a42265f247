// The records of the four-axis zone: ball, bricks, walls and paddle, each an axis-aligned box.
#pragma once

class GameZone;

/// A box over x..x+sizeX, y-sizeY..y, z-sizeZ..z and w..w+sizeW: `y` is the top and `z` the
/// near face, as the zone extends into the screen towards -z.
class Object {
public:
    Object() = default;
    Object(float x, float y, float z, float w, float sizeX, float sizeY, float sizeZ, float sizeW)
        : x(x), y(y), z(z), w(w), sizeX(sizeX), sizeY(sizeY), sizeZ(sizeZ), sizeW(sizeW)
    {
    }
    Object(const Object&) = default;
    Object& operator=(const Object&) = default;
    virtual ~Object() = default;
    // No draw() here: what a 4D object shows depends on the view, so each record that is drawn
    // has its own draw(view).

    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;
    float sizeX = 0;
    float sizeY = 0;
    float sizeZ = 0;
    float sizeW = 0;
    /// Scalar speed; only the ball's means anything.
    float speed = 0;
};

class Paddle;

class Ball : public Object {
public:
    /// The zone's saved ball before the level is built: all zero.
    Ball() = default;
    /// A cube of side 2 * radius with `velocity` on every axis.
    Ball(float x, float y, float z, float w, float radius, float velocity);
    Ball(const Ball&) = default;
    /// Copies box, speed and velocity; radius follows the source's size, and `stuck` and
    /// `overPaddle` stay the target's own.
    Ball& operator=(const Ball& other);

    /// Turns the ball off the walls, the paddle and at most one brick, which it removes.
    void collide(GameZone& zone);
    /// Sets the ball down over the middle of the paddle's top face.
    void restOn(const Paddle& paddle);
    void draw(int view) const;

    /// Waiting on the paddle for launch.
    bool stuck = false;
    float velX = 0;
    float velY = 0;
    float velZ = 0;
    float velW = 0;
    /// Always half of sizeX.
    float radius = 0;
    /// The ball's x and z extent overlaps the paddle's, so its shadow falls on the paddle.
    bool overPaddle = true;
};

class Brick : public Object {
public:
    using Object::Object;
    void draw(int view) const;
};

/// Wall codes: which boundary of the zone a wall is.
enum WallSide : int {
    floorSide = -1,
    ceilingSide = 0,
    leftSide = 1,
    rightSide = 2,
    frontSide = 3,
    backSide = 4,
    lowWSide = 5,
    highWSide = 6,
};

class Wall : public Object {
public:
    Wall(float x, float y, float z, float w, float sizeX, float sizeY, float sizeZ, float sizeW,
         int side)
        : Object(x, y, z, w, sizeX, sizeY, sizeZ, sizeW), side(side)
    {
    }
    /// Draws nothing in a view that hides this wall.
    void draw(int view) const;

    /// One of the WallSide codes.
    int side;
};

class Paddle : public Object {
public:
    using Object::Object;

    /// Moves the paddle by the held keys, stopping at walls, and carries a waiting ball.
    void steer(GameZone& zone, float seconds);
    /// Follows the ball's velocity with a small pull towards it; moves the paddle again.
    void autoSteer(GameZone& zone, float seconds);
    void draw(int view) const;

    float velX = 0;
    float velZ = 0;
    float velW = 0;
};

/// The paddle every game starts with: x 3..4, y 0..0.1, z -4..-3, w 3..4, at rest.
Paddle startingPaddle();

/// Boxes that only touch count as overlapping; a NaN anywhere counts as overlapping too.
inline bool overlaps(const Object& a, const Object& b)
{
    return !(a.x > b.x + b.sizeX || b.x > a.x + a.sizeX  //
             || b.y - b.sizeY > a.y || a.y - a.sizeY > b.y  //
             || b.z - b.sizeZ > a.z || a.z - a.sizeZ > b.z  //
             || a.w > b.w + b.sizeW || b.w > a.w + a.sizeW);
}

/// The overlap test on x and z alone: whether `a` lies over or under `b`.
inline bool overlapsXZ(const Object& a, const Object& b)
{
    return !(a.x > b.x + b.sizeX || b.x > a.x + a.sizeX  //
             || b.z - b.sizeZ > a.z || a.z - a.sizeZ > b.z);
}
