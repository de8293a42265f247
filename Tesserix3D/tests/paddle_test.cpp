#include "fixture.h"

#include <string>

class PaddleControl : public FreshGame {
protected:
    /// One steer with `keys` held.
    void steerWith(const std::string& keys, float seconds = 0.01f)
    {
        platform::releaseAllKeys();
        for (char key : keys)
            hold(key);
        paddle().steer(zone(), seconds);
    }

    static Paddle paddleAt(float x, float z)
    {
        Paddle p = startingPaddle();
        p.x = x;
        p.z = z;
        return p;
    }
};

TEST_F(PaddleControl, KeysSetTheVelocityOnTheirAxis)
{
    struct Case {
        std::string keys;
        float x, z;
    };
    const Case cases[] = {
        {"", 0, 0},     {"a", -2.5f, 0}, {"d", 2.5f, 0},       {"ad", 0, 0},
        {"w", 0, -2.5f}, {"s", 0, 2.5f}, {"ws", 0, 0},         {"DS", 2.5f, 2.5f},
        {"aw", -2.5f, -2.5f}, {"adw", 0, -2.5f}, {"adws", 0, 0}, {"q", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("keys \"" + c.keys + "\"");
        paddle() = startingPaddle();
        steerWith(c.keys, 0.1f);
        EXPECT_EQ(paddle().velX, c.x);
        EXPECT_EQ(paddle().velZ, c.z);
        EXPECT_FLOAT_EQ(paddle().x, 3 + c.x * 0.1f);
        EXPECT_FLOAT_EQ(paddle().y, 0.1f);
        EXPECT_FLOAT_EQ(paddle().z, -3 + c.z * 0.1f);
    }
}

TEST_F(PaddleControl, KeyTappedInsideOneFrameCountsOnceAtItsFirstQuery)
{
    // The test of both keys asks the key towards minus first and so uses up its tap; a tap of
    // the key towards plus is asked for only when that key is tested alone, and moves the paddle.
    struct Case {
        char key;
        float x, z;
    };
    const Case cases[] = {{'a', 0, 0}, {'d', 2.5f, 0}, {'w', 0, 0}, {'s', 0, 2.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("tap of ") + c.key);
        paddle() = startingPaddle();
        platform::releaseAllKeys();
        tap(c.key);
        paddle().steer(zone(), 0.1f);
        EXPECT_EQ(paddle().velX, c.x);
        EXPECT_EQ(paddle().velZ, c.z);
        paddle().steer(zone(), 0.1f);
        EXPECT_EQ(paddle().velX, 0);
        EXPECT_EQ(paddle().velZ, 0);
    }
}

TEST_F(PaddleControl, WallOnTheSideOfTravelStopsThePaddleAndTheOtherWayFreesIt)
{
    struct Case {
        std::string name;
        Paddle at;
        std::string blocked, freed;
        float Paddle::*velocity;
        float freedVelocity;
    };
    const Case cases[] = {
        {"left wall", paddleAt(-0.05f, -3), "a", "d", &Paddle::velX, 2.5f},
        {"right wall", paddleAt(5.05f, -3), "d", "a", &Paddle::velX, -2.5f},
        {"front wall", paddleAt(3, -0.05f), "s", "w", &Paddle::velZ, -2.5f},
        {"back wall", paddleAt(3, -5.05f), "w", "s", &Paddle::velZ, 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        paddle() = c.at;
        steerWith(c.blocked);
        EXPECT_EQ(paddle().*c.velocity, 0);
        EXPECT_EQ(paddle().x, c.at.x);
        EXPECT_EQ(paddle().z, c.at.z);
        steerWith(c.freed);
        EXPECT_EQ(paddle().*c.velocity, c.freedVelocity);
    }
}

TEST_F(PaddleControl, HeldKeysRunThePaddleUpToEachWall)
{
    struct Case {
        std::string key;
        float Paddle::*coordinate;
        float low, high;  // where the paddle comes to rest
    };
    // Steps of 0.025: the paddle may reach one step into a wall before it stops.
    const Case cases[] = {
        {"a", &Paddle::x, -0.025f, 0},
        {"d", &Paddle::x, 5, 5.025f},
        // The front wall stands inside the zone, 0.1 deep.
        {"s", &Paddle::z, -0.1f, -0.075f},
        {"w", &Paddle::z, -5, -4.975f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        paddle() = startingPaddle();
        for (int i = 0; i < 400; ++i)
            steerWith(c.key);
        EXPECT_GE(paddle().*c.coordinate, c.low - 1e-4f);
        EXPECT_LE(paddle().*c.coordinate, c.high + 1e-4f);
    }
}

TEST_F(PaddleControl, WaitingBallRidesOnThePaddle)
{
    // As after a reset while the ball flew off the paddle: the restored ball keeps its own flag.
    ball().overPaddle = false;
    hold('d');
    hold('w');
    for (int i = 0; i < 30; ++i)
        frame(0.01f);
    EXPECT_NEAR(paddle().x, 3.75f, 1e-4f);
    EXPECT_NEAR(paddle().z, -3.75f, 1e-4f);
    EXPECT_FLOAT_EQ(ball().x, paddle().x + 0.5f);
    EXPECT_FLOAT_EQ(ball().y, 0.2f);
    EXPECT_FLOAT_EQ(ball().z, paddle().z - 0.5f);
    EXPECT_TRUE(ball().stuck);
    EXPECT_TRUE(ball().overPaddle);
}

TEST_F(PaddleControl, AutoModeFollowsTheBallWithAPullTowardsIt)
{
    struct Case {
        std::string name;
        float ballX, ballVelX, ballZ, ballVelZ;
        float expectedX, expectedZ;
    };
    // The paddle's centre is at x 3.5, z -3.5.
    const Case cases[] = {
        {"left of centre, moving right", 2, 2.5f, -3.5f, 0, 2.49f, 0},
        {"left of centre, moving left", 2, -2.5f, -3.5f, 0, -2.51f, 0},
        {"right of centre, moving right", 5, 2.5f, -3.5f, 0, 2.51f, 0},
        {"right of centre, moving left", 5, -2.5f, -3.5f, 0, -2.49f, 0},
        {"nearer than centre, moving away", 3.5f, 0, -1, -2.5f, 0, -2.49f},
        {"farther than centre, moving away", 3.5f, 0, -5, -2.5f, 0, -2.51f},
        {"farther than centre, moving near", 3.5f, 0, -5, 2.5f, 0, 2.49f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        paddle() = startingPaddle();
        setBall(c.ballX, 2, c.ballZ, c.ballVelX, 1, c.ballVelZ);
        paddle().autoSteer(zone(), 0.1f);
        EXPECT_FLOAT_EQ(paddle().velX, c.expectedX);
        EXPECT_FLOAT_EQ(paddle().velZ, c.expectedZ);
        EXPECT_FLOAT_EQ(paddle().x, 3 + c.expectedX * 0.1f);
        EXPECT_FLOAT_EQ(paddle().z, -3 + c.expectedZ * 0.1f);
    }
}

TEST_F(PaddleControl, AutoModeNeverDrivesThePaddleIntoAWall)
{
    struct Case {
        std::string name;
        Paddle at;
        float bx, bz;  // the ball's position
        float vx, vz;  // and velocity
        float ex, ez;  // the paddle's velocity afterwards
    };
    const Case cases[] = {
        {"touching the walls on the ball's side", paddleAt(-0.05f, -0.05f), -1, 1, 1, 1, 0, 0},
        // The ball lies away from the wall but flies towards it.
        {"ball moving into the walls behind the paddle", paddleAt(5.05f, -5.05f), 1, -1, 2.5f,
         -2.5f, 0, 0},
        {"ball moving into the left and front walls", paddleAt(-0.05f, -0.05f), 5, -5, -2.5f,
         2.5f, 0, 0},
        {"ball moving away from the touched walls", paddleAt(5.05f, -5.05f), 1, -1, -2.5f, 2.5f,
         -2.51f, 2.51f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        paddle() = c.at;
        setBall(c.bx, 2, c.bz, c.vx, 1, c.vz);
        paddle().autoSteer(zone(), 0.01f);
        EXPECT_FLOAT_EQ(paddle().velX, c.ex);
        EXPECT_FLOAT_EQ(paddle().velZ, c.ez);
    }
}

TEST_F(PaddleControl, AutoModeWithAWaitingBallMovesOnlyByTheKeys)
{
    autoPaddleToggle = true;
    frame(0.1f);
    EXPECT_TRUE(zone().autoPaddle);
    EXPECT_EQ(paddle().x, 3);
    EXPECT_EQ(paddle().z, -3);
    hold('d');
    frame(0.01f);
    // Moved twice: by the keys, carrying the ball, then once more by the same velocity.
    EXPECT_FLOAT_EQ(paddle().x, 3.05f);
    EXPECT_FLOAT_EQ(ball().x, 3.525f);
}
