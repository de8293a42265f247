#include "fixture.h"

#include <string>

class PaddleControl : public FreshGame {
protected:
    /// One steer with exactly `keys` held.
    void steerWith(const std::string& keys, float seconds = 0.01f)
    {
        platform::releaseAllKeys();
        for (char key : keys)
            hold(key);
        paddle().steer(zone(), seconds);
    }

    void placePaddle(float x, float speed = 0)
    {
        paddle() = startingPaddle();
        paddle().x = x;
        paddle().speed = speed;
    }
};

TEST_F(PaddleControl, KeysSetTheVelocityOnX)
{
    struct Case {
        std::string keys;
        float speed;
    };
    const Case cases[] = {
        {"", 0}, {"a", -2.5f}, {"d", 2.5f}, {"ad", 0}, {"A", -2.5f}, {"D", 2.5f}, {"Da", 0},
        {"w", 0}, {"dg", 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("keys \"" + c.keys + "\"");
        placePaddle(3, 1);
        steerWith(c.keys, 0.1f);
        EXPECT_EQ(paddle().speed, c.speed);
        EXPECT_FLOAT_EQ(paddle().x, 3 + c.speed * 0.1f);
        EXPECT_FLOAT_EQ(paddle().y, 0.1f);
    }
}

TEST_F(PaddleControl, KeyTappedInsideOneFrameCountsOnceAtItsFirstQuery)
{
    // The test of both keys asks A first and so uses up its tap; a tap of D is asked for only
    // when D is tested alone, and moves the paddle.
    struct Case {
        char key;
        float speed;
    };
    const Case cases[] = {{'a', 0}, {'d', 2.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("tap of ") + c.key);
        placePaddle(3);
        platform::releaseAllKeys();
        tap(c.key);
        paddle().steer(zone(), 0.1f);
        EXPECT_EQ(paddle().speed, c.speed);
        paddle().steer(zone(), 0.1f);
        EXPECT_EQ(paddle().speed, 0);
    }
}

TEST_F(PaddleControl, WallOnTheSideOfTravelStopsThePaddleAndTheOtherWayFreesIt)
{
    struct Case {
        std::string name;
        float x;
        std::string blocked, freeing;
        float freeSpeed;
    };
    const Case cases[] = {
        {"inside the left wall", -0.05f, "a", "d", 2.5f},
        {"touching the left wall", 0, "a", "d", 2.5f},
        {"inside the right wall", 5.05f, "d", "a", -2.5f},
        {"touching the right wall", 5, "d", "a", -2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        placePaddle(c.x);
        steerWith(c.blocked);
        EXPECT_EQ(paddle().speed, 0);
        EXPECT_EQ(paddle().x, c.x);
        steerWith(c.freeing);
        EXPECT_EQ(paddle().speed, c.freeSpeed);
    }
}

TEST_F(PaddleControl, HeldKeyRunsThePaddleUpToTheWall)
{
    struct Case {
        std::string key;
        float low, high;  // where the paddle comes to rest
    };
    // Steps of 0.025: the paddle may reach one step into a wall before it stops.
    const Case cases[] = {{"a", -0.025f, 0}, {"d", 5, 5.025f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        placePaddle(3);
        for (int i = 0; i < 400; ++i)
            steerWith(c.key);
        EXPECT_GE(paddle().x, c.low - 1e-4f);
        EXPECT_LE(paddle().x, c.high + 1e-4f);
    }
}

TEST_F(PaddleControl, WaitingBallRidesOnThePaddle)
{
    hold('d');
    for (int i = 0; i < 30; ++i)
        frame(0.01f);
    EXPECT_NEAR(paddle().x, 3.75f, 1e-4f);
    EXPECT_FLOAT_EQ(ball().x, paddle().x + 0.5f);
    EXPECT_FLOAT_EQ(ball().y, paddle().y + 0.1f);
    EXPECT_TRUE(ball().stuck);
}

TEST_F(PaddleControl, AutoModeFollowsTheBallOutsideTheMiddleQuarter)
{
    struct Case {
        std::string name;
        float ballX, ballVelX;
        float expected;  // the paddle's speed afterwards; it was 1
    };
    // The paddle covers x 3..4: its middle quarter runs from 3.375 to 3.625.
    const Case cases[] = {
        {"low end of the middle quarter", 3.375f, 2.5f, 1},
        {"middle", 3.5f, -2.5f, 1},
        {"high end of the middle quarter", 3.625f, -2.5f, 1},
        {"just left of it, moving right", 3.37f, 2.5f, 2.49f},
        {"left, moving right", 3.3f, 2.5f, 2.49f},
        {"left, moving left", 2, -2.5f, -2.51f},
        {"right, moving left", 3.7f, -2.5f, -2.49f},
        {"just right of it, moving right", 3.63f, 2.5f, 2.51f},
        {"far right, at rest", 5, 0, 0.01f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        placePaddle(3, 1);
        setBall(c.ballX, 2, c.ballVelX, 1);
        paddle().autoSteer(zone(), 0.1f);
        EXPECT_FLOAT_EQ(paddle().speed, c.expected);
        EXPECT_FLOAT_EQ(paddle().x, 3 + c.expected * 0.1f);
        EXPECT_EQ(ball().x, c.ballX);
    }
}

TEST_F(PaddleControl, AutoModeNeverDrivesThePaddleIntoAWall)
{
    struct Case {
        std::string name;
        float paddleX;
        float ballX, ballVelX;
        float expected;
    };
    const Case cases[] = {
        {"touching the left wall, ball on the left", 0, -0.5f, -2.5f, 0},
        {"touching the right wall, ball on the right", 5, 5.9f, 2.5f, 0},
        // The ball lies away from the wall but flies towards it.
        {"touching the right wall, ball on the left moving right", 5, 1, 2.5f, 0},
        {"inside the right wall, ball on the left moving right", 5.05f, 1, 2.5f, 0},
        {"touching the left wall, ball on the right moving left", 0, 5, -2.5f, 0},
        {"touching the right wall, ball on the left moving left", 5, 1, -2.5f, -2.51f},
        {"touching the left wall, ball on the right moving right", 0, 5, 2.5f, 2.51f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        placePaddle(c.paddleX);
        setBall(c.ballX, 2, c.ballVelX, 1);
        paddle().autoSteer(zone(), 0.01f);
        EXPECT_FLOAT_EQ(paddle().speed, c.expected);
    }
}

TEST_F(PaddleControl, AutoPaddleStaysInsideTheZoneWhileTheBallFliesAwayFromIt)
{
    // The ball lies left of the paddle's centre and flies right, towards the right wall.
    zone().bricks.clear();
    autoPaddleToggle = true;
    placePaddle(4.9f);
    setBall(4, 3, 2.5f, 0);
    for (int i = 0; i < 30; ++i) {
        frame(0.016f);
        ASSERT_LE(paddle().x + paddle().sizeX, 6.05f) << "frame " << i;
    }
    // A ball that falls now is set on a paddle inside the zone.
    setBall(5, 0.05f, 0, -2.5f);
    frame(0.01f);
    EXPECT_TRUE(ball().stuck);
    EXPECT_LT(ball().x + ball().sizeX, 6);
}

TEST_F(PaddleControl, AutoModeWithAWaitingBallMovesOnlyByTheKeys)
{
    autoPaddleToggle = true;
    frame(0.1f);
    EXPECT_EQ(paddle().x, 3);
    EXPECT_EQ(ball().x, 3.5f);
    hold('d');
    frame(0.01f);
    // Moved twice: by the keys, carrying the ball, then once more by the same velocity.
    EXPECT_FLOAT_EQ(paddle().x, 3.05f);
    EXPECT_FLOAT_EQ(ball().x, 3.525f);
}
