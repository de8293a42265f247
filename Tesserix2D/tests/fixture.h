// A fresh game as the program starts it, with the random source at its unseeded start.
#pragma once

#include "platform.h"
#include "testing/seams.h"
#include "state.h"
#include "step.h"
#include "zone.h"

#include <gtest/gtest.h>

#include <cstdlib>

/// The value `rand` gives after `draws` values from its unseeded start.
inline int randAfter(int draws)
{
    std::srand(1);
    for (int i = 0; i < draws; ++i)
        std::rand();
    return std::rand();
}

class FreshGame : public testing::Test {
protected:
    void SetUp() override
    {
        std::srand(1);  // the state `rand` starts in when never seeded
        platform::releaseAllKeys();
        autoPaddleToggle = false;
        startGame();
    }

    void TearDown() override
    {
        endGame();
        platform::releaseAllKeys();
    }

    GameZone& zone() { return *theZone; }
    Ball& ball() { return *theZone->ball; }
    Paddle& paddle() { return *theZone->paddle; }

    /// One frame's game step of `seconds`.
    void frame(float seconds)
    {
        frameSeconds = seconds;
        update();
    }

    static void hold(char key) { platform::keyEvent(static_cast<unsigned char>(key), true); }
    /// A press and its release between two frames.
    static void tap(char key)
    {
        platform::keyEvent(static_cast<unsigned char>(key), true);
        platform::keyEvent(static_cast<unsigned char>(key), false);
    }

    /// A moving ball with its box anchored at (x, y) and the given velocity.
    void setBall(float x, float y, float vx, float vy)
    {
        Ball& b = ball();
        b.stuck = false;
        b.x = x;
        b.y = y;
        b.velX = vx;
        b.velY = vy;
    }
};
