// The play zone: live ball, paddle, bricks and walls of the plane, and the level as built.
#pragma once

#include "objects.h"

#include <memory>
#include <vector>

class GameZone {
public:
    /// Takes `thePaddle` as its live paddle, rests a new ball on it, builds the four walls,
    /// rolls the bricks and keeps a copy of all of it for resets.
    GameZone(float ballRadius, float brickSizeX, float brickSizeY, float width, float height);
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
    /// Always the four walls, in WallSide order from the floor to the right wall.
    std::vector<Wall> walls;
    std::vector<Wall> savedWalls;
    float height;
    float width;
    float brickSizeX;
    float brickSizeY;
    /// How many bricks a level aims for.
    int brickCount = 15;
};

/// Puts `theZone` back as it was built: ball, paddle, bricks and walls.
void resetLevel();
/// Restores ball, paddle and walls of `theZone` and rolls a fresh set of bricks.
void newLevel();
