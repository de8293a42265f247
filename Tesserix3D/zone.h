// The play zone: live ball, paddle, bricks and walls of the three-axis box, and the level as built.
#pragma once

#include "objects.h"

#include <memory>
#include <vector>

class GameZone {
public:
    /// Takes `thePaddle` as its live paddle, rests a new ball on it, builds the six walls, rolls
    /// the bricks and keeps a copy of all of it for resets.
    GameZone(float ballRadius, float brickSizeX, float brickSizeY, float brickSizeZ, float width,
             float height, float depth);
    GameZone(const GameZone&) = delete;
    GameZone& operator=(const GameZone&) = delete;
    virtual ~GameZone() = default;

    std::unique_ptr<Ball> ball;
    Ball savedBall;
    /// The program's `thePaddle` itself, owned from construction on.
    std::unique_ptr<Paddle> paddle;
    Paddle savedPaddle;
    std::vector<Brick> bricks;
    std::vector<Brick> savedBricks;
    /// Always the six walls, in WallSide order from the floor to the back wall.
    std::vector<Wall> walls;
    std::vector<Wall> savedWalls;
    float height;
    float width;
    float depth;
    /// How many bricks a level aims for: a whole number.
    float brickCount = 30;
    float brickSizeX;
    float brickSizeY;
    float brickSizeZ;
    /// The paddle follows the ball by itself.
    bool autoPaddle = false;
};

/// Puts `theZone` back as it was built: ball, paddle, bricks and walls.
void resetLevel();
/// Restores ball, paddle and walls of `theZone` and rolls a fresh set of bricks.
void newLevel();
