// The play zone: live ball, paddle, bricks and walls of the four-axis box, and the level as built.
#pragma once

#include "objects.h"

#include <memory>
#include <vector>

class GameZone {
public:
    /// Takes `thePaddle` as its live paddle, rests a new ball on it, builds the eight walls,
    /// rolls the bricks and keeps a copy of all of it for resets. `brickSizeZ` serves for w too.
    GameZone(float ballRadius, float brickSizeX, float brickSizeY, float brickSizeZ, float width,
             float height, float depth, float extentW);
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
    /// Always the eight walls, in WallSide order from the floor to the high-w wall.
    std::vector<Wall> walls;
    std::vector<Wall> savedWalls;
    float height;
    float width;
    float depth;
    float extentW;
    /// How many bricks a level aims for: a whole number.
    float brickCount = 120;
    float brickSizeX;
    float brickSizeY;
    float brickSizeZ;
    float brickSizeW;
    /// Which three-axis view is drawn, 0 to 2.
    int view = 0;
    /// The paddle follows the ball by itself.
    bool autoPaddle = false;
};

/// Puts `theZone` back as it was built: ball, paddle, bricks and walls.
void resetLevel();
/// Restores ball, paddle and walls of `theZone` and rolls a fresh set of bricks.
void newLevel();
