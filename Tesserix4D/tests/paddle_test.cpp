#include "fixture.h"

#include <string>

class PaddleControl : public FreshGame {
protected:
    /// The paddle's velocity on x, z and w after one steer with `keys` held.
    void steerWith(const std::string& keys, float seconds = 0.01f)
    {
        platform::releaseAllKeys();
        for (char key : keys)
            hold(key);
        paddle().steer(zone(), seconds);
    }

    void expectVelocity(float x, float z, float w)
    {
        EXPECT_EQ(paddle().velX, x);
        EXPECT_EQ(paddle().velZ, z);
        EXPECT_EQ(paddle().velW, w);
    }
};

TEST_F(PaddleControl, KeysSetTheVelocityOnTheirAxis)
{
    struct Case {
        std::string keys;
        float x, z, w;
    };
    const Case cases[] = {
        {"", 0, 0, 0},          {"a", -2.5f, 0, 0},   {"d", 2.5f, 0, 0},    {"ad", 0, 0, 0},
        {"w", 0, -2.5f, 0},     {"s", 0, 2.5f, 0},    {"ws", 0, 0, 0},      {"q", 0, 0, -2.5f},
        {"e", 0, 0, 2.5f},      {"qe", 0, 0, 0},      {"DSE", 2.5f, 2.5f, 2.5f},
        {"adwsqe", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("keys \"" + c.keys + "\"");
        paddle() = startingPaddle();
        steerWith(c.keys, 0.1f);
        expectVelocity(c.x, c.z, c.w);
        EXPECT_FLOAT_EQ(paddle().x, 3 + c.x * 0.1f);
        EXPECT_FLOAT_EQ(paddle().z, -3 + c.z * 0.1f);
        EXPECT_FLOAT_EQ(paddle().w, 3 + c.w * 0.1f);
    }
}

TEST_F(PaddleControl, KeyTappedInsideOneFrameCountsOnceAtItsFirstQuery)
{
    // The test of both keys asks the key towards minus first and so uses up its tap; a tap of
    // the key towards plus is asked for only when that key is tested alone, and moves the paddle.
    struct Case {
        char key;
        float x, z, w;
    };
    const Case cases[] = {
        {'a', 0, 0, 0}, {'d', 2.5f, 0, 0}, {'w', 0, 0, 0},
        {'s', 0, 2.5f, 0}, {'q', 0, 0, 0}, {'e', 0, 0, 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("tap of ") + c.key);
        paddle() = startingPaddle();
        platform::releaseAllKeys();
        tap(c.key);
        paddle().steer(zone(), 0.1f);
        expectVelocity(c.x, c.z, c.w);
        paddle().steer(zone(), 0.1f);
        expectVelocity(0, 0, 0);
    }
}

TEST_F(PaddleControl, WallOnTheSideOfTravelStopsThePaddleAndTheOtherWayFreesIt)
{
    paddle().x = -0.05f;  // inside the left wall
    steerWith("a");
    EXPECT_EQ(paddle().velX, 0);
    EXPECT_EQ(paddle().x, -0.05f);
    steerWith("d");
    EXPECT_EQ(paddle().velX, 2.5f);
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
        // The near-z and low-w walls stand inside the zone, 0.1 deep.
        {"s", &Paddle::z, -0.1f, -0.075f},
        {"w", &Paddle::z, -5, -4.975f},
        {"q", &Paddle::w, 0.075f, 0.1f},
        {"e", &Paddle::w, 5, 5.025f},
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
    hold('e');
    for (int i = 0; i < 30; ++i)
        frame(0.01f);
    EXPECT_NEAR(paddle().x, 3.75f, 1e-4f);
    EXPECT_FLOAT_EQ(ball().x, paddle().x + 0.5f);
    EXPECT_FLOAT_EQ(ball().y, 0.2f);
    EXPECT_FLOAT_EQ(ball().z, paddle().z - 0.5f);
    EXPECT_FLOAT_EQ(ball().w, paddle().w + 0.5f);
    EXPECT_TRUE(ball().stuck);
    EXPECT_TRUE(ball().overPaddle);
}

TEST_F(PaddleControl, AutoModeFollowsTheBallWithAPullTowardsIt)
{
    struct Case {
        std::string name;
        float ballX, ballVelX;
        float expected;
    };
    // The paddle's centre is at x 3.5.
    const Case cases[] = {
        {"left of centre, moving right", 2, 2.5f, 2.49f},
        {"left of centre, moving left", 2, -2.5f, -2.51f},
        {"right of centre, moving right", 5, 2.5f, 2.51f},
        {"right of centre, moving left", 5, -2.5f, -2.49f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        paddle() = startingPaddle();
        setBall(c.ballX, 2, -3.5f, 3.5f, c.ballVelX, 1, 0, 0);
        paddle().autoSteer(zone(), 0.1f);
        EXPECT_FLOAT_EQ(paddle().velX, c.expected);
        EXPECT_FLOAT_EQ(paddle().x, 3 + c.expected * 0.1f);
    }
}

TEST_F(PaddleControl, AutoModeNeverDrivesThePaddleIntoAWall)
{
    struct Case {
        std::string name;
        Paddle at;
        float bx, bz, bw;        // the ball's position
        float vx, vz, vw;        // and velocity
        float ex, ez, ew;        // the paddle's velocity afterwards
    };
    const auto paddleAt = [](float x, float z, float w) {
        Paddle p = startingPaddle();
        p.x = x;
        p.z = z;
        p.w = w;
        return p;
    };
    const Case cases[] = {
        {"touching the wall on the ball's side", paddleAt(-0.05f, -0.05f, 0.05f),
         -1, 1, -1, 1, 1, 1, 0, 0, 0},
        // The ball lies away from the wall but flies towards it.
        {"ball moving into the wall behind the paddle", paddleAt(5.05f, -5.05f, 5.05f),
         1, -1, 1, 2.5f, -2.5f, 2.5f, 0, 0, 0},
        {"ball moving away from the touched wall", paddleAt(5.05f, -5.05f, 5.05f),
         1, -1, 1, -2.5f, 2.5f, -2.5f, -2.51f, 2.51f, -2.51f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        paddle() = c.at;
        setBall(c.bx, 2, c.bz, c.bw, c.vx, 1, c.vz, c.vw);
        paddle().autoSteer(zone(), 0.01f);
        EXPECT_FLOAT_EQ(paddle().velX, c.ex);
        EXPECT_FLOAT_EQ(paddle().velZ, c.ez);
        EXPECT_FLOAT_EQ(paddle().velW, c.ew);
    }
}

TEST_F(PaddleControl, AutoModeWithAWaitingBallMovesOnlyByTheKeys)
{
    autoPaddleToggle = true;
    frame(0.1f);
    EXPECT_EQ(paddle().x, 3);
    EXPECT_EQ(paddle().z, -3);
    EXPECT_EQ(paddle().w, 3);
    hold('d');
    frame(0.01f);
    // Moved twice: by the keys, carrying the ball, then once more by the same velocity.
    EXPECT_FLOAT_EQ(paddle().x, 3.05f);
    EXPECT_FLOAT_EQ(ball().x, 3.525f);
}
