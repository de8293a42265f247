#include "command_line.h"
#include "escape_checks.h"
#include "c_rand.h"
#include "fingerprint.h"
#include "fixed_run.h"
#include "fixture.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// The game ball's speed, 2.5 on each axis.
constexpr float fullSpeed = 3.5355339f;

class Step : public FreshGame {
protected:
    void SetUp() override
    {
        FreshGame::SetUp();
        zone().bricks.clear();
    }

    /// Ball and paddle stay within the zone's walls, allowing for one sub-step's way into them.
    void expectInsideTheZone()
    {
        const Ball& b = ball();
        const float slack = 0.05f;
        EXPECT_GE(b.x, -slack);
        EXPECT_LE(b.x + b.sizeX, 6 + slack);
        EXPECT_GE(b.y - b.sizeY, -0.1f - slack);
        EXPECT_LE(b.y, 5 + slack);
        EXPECT_GE(paddle().x, -slack);
        EXPECT_LE(paddle().x + paddle().sizeX, 6 + slack);
    }
};

TEST_F(Step, SpaceLaunchesAWaitingBallAtFortyFiveDegreesInTheSameFrame)
{
    ball().velX = -1;  // the launch sets both components whatever they were
    ball().velY = 0;
    hold(' ');
    frame(0.01f);
    EXPECT_FALSE(ball().stuck);
    const float v = static_cast<float>(fullSpeed / std::sqrt(2.0));
    EXPECT_EQ(ball().velX, v);
    EXPECT_EQ(ball().velY, v);
    // Resting on the paddle's top is no top-face hit: no bounce turned the launch.
    EXPECT_FLOAT_EQ(ball().x, 3.5f + v * 0.01f);
    EXPECT_FLOAT_EQ(ball().y, 0.2f + v * 0.01f);
}

TEST_F(Step, SpaceWhileTheBallMovesChangesNothing)
{
    setBall(2, 3, 1, -1);
    hold(' ');
    frame(0.01f);
    EXPECT_FALSE(ball().stuck);
    EXPECT_EQ(ball().velX, 1);
    EXPECT_EQ(ball().velY, -1);
}

TEST_F(Step, WaitingBallIsNeitherCollidedNorMovedByTheStep)
{
    const float x = ball().x;
    const float y = ball().y;
    frame(0.5f);
    EXPECT_TRUE(ball().stuck);
    EXPECT_EQ(ball().x, x);
    EXPECT_EQ(ball().y, y);
    EXPECT_EQ(ball().velY, 2.5f);
}

TEST_F(Step, ShortFrameMovesTheBallByItsVelocityOnce)
{
    setBall(2, 3, 1.5f, -2);
    frame(0.008f);
    EXPECT_EQ(ball().x, 2 + 1.5f * 0.008f);
    EXPECT_EQ(ball().y, 3 + -2 * 0.008f);
}

TEST_F(Step, WallsForceTheSignOfTheVelocityTowardsTheInside)
{
    struct Case {
        std::string name;
        float x, y;
        float vx, vy;  // what the ball has
        float ex, ey;  // what the wall leaves
    };
    const Case cases[] = {
        {"ceiling", 2, 5.05f, 1, 1, 1, -1},
        {"left", -0.05f, 3, -1, 1, 1, 1},
        {"right", 5.95f, 3, 1, 1, -1, 1},
        {"moving away is not turned back", 5.95f, 3, -1, 1, -1, 1},
        {"corner turns both components", 5.95f, 5.05f, 1, 1, -1, -1},
        {"touching only, from the inside", 5.9f, 3, 1, 1, -1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setBall(c.x, c.y, c.vx, c.vy);
        ball().collide(zone());
        EXPECT_FALSE(ball().stuck);
        EXPECT_EQ(ball().velX, c.ex);
        EXPECT_EQ(ball().velY, c.ey);
    }
}

TEST_F(Step, FloorSendsTheBallBackToThePaddleStillTurnedByAnotherWall)
{
    paddle().x = 1;
    setBall(-0.05f, 0.02f, -1, -1);
    frame(0.01f);
    EXPECT_TRUE(ball().stuck);
    EXPECT_EQ(ball().velX, 1);
    EXPECT_EQ(ball().velY, -1);
    EXPECT_FLOAT_EQ(ball().x, 1.5f);
    EXPECT_FLOAT_EQ(ball().y, 0.2f);
}

TEST_F(Step, PaddleTopSteersTheBallByWhereItStruck)
{
    struct Case {
        std::string name;
        float offset;  // of the ball's left face from the paddle's left face
        float share;   // of the speed that goes into velX
    };
    const Case cases[] = {
        {"left face at the paddle's left face", 0, -0.9956f},
        {"left face at the middle", 0.5f, -0.1874f},
        {"straight up", 0.5638f, 0},
        {"left face at the paddle's right face", 1, 0.9603f},
        // velX comes out as the whole speed: nothing is left for velY, not even a NaN.
        {"all of the speed into -x", 0.0319f, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Falling onto the top: the underside 0.02 below it, the centre above it.
        setBall(3 + c.offset, 0.18f, 0.5f, -2);
        ball().collide(zone());
        EXPECT_NEAR(ball().velX, c.share * fullSpeed, 0.001f);
        EXPECT_GE(ball().velY, 0);
        EXPECT_NEAR(std::hypot(ball().velX, ball().velY), fullSpeed, 1e-5f);
        EXPECT_FALSE(ball().stuck);
    }
}

TEST_F(Step, PaddleFacesTurnTheBallAndEndThePass)
{
    struct Case {
        std::string name;
        float x, y;        // the ball's anchor
        float vx;          // what the ball comes in with, and velY 1
        // What the paddle leaves; none where the top bounce decides.
        std::optional<float> ex, ey;
        bool brickStays;   // the pass ended before the bricks
    };
    // The paddle covers x 3..4, y 0..0.1; a ball's box is 0.1 on a side.
    const Case cases[] = {
        {"right face", 3.98f, 0.14f, -1, 1, 1, true},
        {"left face", 2.92f, 0.14f, 1, -1, 1, true},
        {"underside changes no velocity", 3.45f, 0.02f, 1, 1, 1, true},
        {"corner of right face and top: the bounce wins", 3.98f, 0.18f, -1, {}, {}, true},
        {"corner of left face and top: the bounce wins", 2.92f, 0.18f, 1, {}, {}, true},
        {"no contact: the brick is struck", 1.5f, 2, 1, -1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A brick whose left face the ball also strikes, removed if the bricks are examined.
        zone().bricks.assign(1, Brick(c.x + 0.06f, c.y + 0.2f, 0.3f, 0.4f));
        setBall(c.x, c.y, c.vx, 1);
        ball().collide(zone());
        EXPECT_EQ(zone().bricks.size(), c.brickStays ? 1u : 0u);
        if (c.ex) {
            EXPECT_EQ(ball().velX, *c.ex);
            EXPECT_EQ(ball().velY, *c.ey);
        } else {
            // Struck near the paddle's ends: steered out to that side, and up.
            EXPECT_GT(std::fabs(ball().velX), 0.9f * fullSpeed);
            EXPECT_EQ(ball().velX > 0, c.x > 3.5f);
            EXPECT_GT(ball().velY, 0);
        }
    }
}

TEST_F(Step, BrickFacesTurnTheBallAndRemoveTheBrick)
{
    struct Case {
        std::string name;
        float x, y;    // the ball's anchor
        float vx, vy;  // what the ball comes in with
        float ex, ey;  // what the brick leaves
        bool removed;
    };
    // The brick covers x 2..2.5, y 2.85..3; a ball's box is 0.1 on a side.
    const Case cases[] = {
        {"right face", 2.48f, 2.95f, -1, 1, 1, 1, true},
        {"left face", 1.92f, 2.95f, 1, 1, -1, 1, true},
        {"underside", 2.2f, 2.88f, 1, 1, 1, -1, true},
        {"top face", 2.2f, 3.08f, 1, -1, 1, 1, true},
        {"moving away is not turned back", 2.2f, 3.08f, 1, 1, 1, 1, true},
        {"corner of right face and top", 2.48f, 3.08f, -1, -1, 1, 1, true},
        {"corner of left face and underside", 1.92f, 2.88f, 1, 1, -1, -1, true},
        {"centre already inside stays", 2.2f, 2.95f, 1, 1, 1, 1, false},
        {"touching at the corner only", 1.9f, 2.85f, 1, 1, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zone().bricks.assign(1, Brick(2, 3, 0.5f, 0.15f));
        setBall(c.x, c.y, c.vx, c.vy);
        ball().collide(zone());
        EXPECT_EQ(zone().bricks.empty(), c.removed);
        EXPECT_EQ(ball().velX, c.ex);
        EXPECT_EQ(ball().velY, c.ey);
    }
}

TEST_F(Step, OnlyTheFirstBrickStruckOnAFaceIsRemoved)
{
    // The ball's centre lies inside the first brick; it strikes the left faces of the next two.
    zone().bricks = {
        Brick(1.9f, 3, 0.5f, 0.15f),
        Brick(2.07f, 3, 0.5f, 0.15f),
        Brick(2.08f, 3, 0.5f, 0.15f),
    };
    setBall(2, 2.95f, 1, 1);
    ball().collide(zone());
    ASSERT_EQ(zone().bricks.size(), 2u);
    EXPECT_EQ(zone().bricks[0].x, 1.9f);
    EXPECT_EQ(zone().bricks[1].x, 2.08f);
    EXPECT_EQ(ball().velX, -1);
    EXPECT_EQ(ball().velY, 1);
}

TEST_F(Step, FrameOfNoTimeCollidesWithoutMoving)
{
    setBall(5.95f, 3, 1, 1);
    frame(0);
    EXPECT_EQ(ball().x, 5.95f);
    EXPECT_EQ(ball().velX, -1);
}

TEST(SubSteps, FewestEqualStepsOfAtMostTenMilliseconds)
{
    struct Case {
        float seconds;
        int steps;
    };
    const Case cases[] = {{-1, 1},    {0, 1},     {0.004f, 1},  {0.01f, 1},  {0.0101f, 2},
                          {0.02f, 2}, {0.03f, 3}, {0.031f, 4},  {0.06f, 6},  {0.07f, 7},
                          {0.1f, 10}, {0.25f, 25}, {0.333f, 34}, {1, 100}, {10, 1000},
                          // 0.67 / 67 rounds to just over 10 ms
                          {0.67f, 68}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        const int steps = subStepCount(c.seconds);
        EXPECT_EQ(steps, c.steps);
        if (c.seconds > 0) {
            EXPECT_LE(c.seconds / static_cast<float>(steps), maxSubStepSeconds);
        }
    }
}

TEST_F(Step, LongFrameIsTheSameMotionAsItsShortFrames)
{
    hold('D');
    setBall(2, 3, 1, -2);
    frame(0.05f);
    const Ball once = ball();
    const float paddleOnce = paddle().x;

    paddle() = startingPaddle();
    setBall(2, 3, 1, -2);
    for (int i = 0; i < 5; ++i)
        frame(0.01f);
    EXPECT_NEAR(ball().x, once.x, 1e-5f);
    EXPECT_NEAR(ball().y, once.y, 1e-5f);
    EXPECT_NEAR(paddle().x, paddleOnce, 1e-5f);
    EXPECT_NEAR(paddleOnce, 3.125f, 1e-5f);
}

TEST_F(Step, StallCannotCarryTheBallThroughAWall)
{
    // 60 ms at full speed is 0.21: more than the ball and the wall are thick together, so
    // from just short of the wall a single step would land beyond it.
    for (float gap : {0.002f, 0.005f, 0.01f, 0.03f, 0.1f}) {
        SCOPED_TRACE(gap);
        setBall(5.9f - gap, 3, fullSpeed, 0);
        frame(0.06f);
        for (int i = 0; i < 10; ++i)
            frame(0.016f);
        EXPECT_LT(ball().velX, 0);
        EXPECT_LT(ball().x, 6);
    }
}

TEST_F(Step, StallCannotCarryTheBallThroughABrick)
{
    // The brick covers y 2.85..3; from just below it one 60 ms step would jump right over it.
    for (float gap : {0.002f, 0.01f, 0.03f, 0.05f}) {
        SCOPED_TRACE(gap);
        zone().bricks.assign(1, Brick(2, 3, 0.5f, 0.15f));
        setBall(2.2f, 2.85f - gap, 0, fullSpeed);
        frame(0.06f);
        EXPECT_TRUE(zone().bricks.empty());
        EXPECT_LT(ball().velY, 0);
        EXPECT_LT(ball().y, 2.9f);
    }
}

TEST_F(Step, BallFallingAtFullSpeedCannotSlipPastThePaddleTop)
{
    // Long frames at every phase of the fall: each must meet the 0.05-deep band on the top.
    for (int phase = 0; phase < 12; ++phase) {
        SCOPED_TRACE(phase);
        const float start = 0.6f + 0.01f * static_cast<float>(phase);
        setBall(3.45f, start, 0, -fullSpeed);
        for (int i = 0; i < 20 && ball().velY < 0; ++i)
            frame(0.035f);
        EXPECT_FALSE(ball().stuck);
        EXPECT_GT(ball().velY, 0);
    }
}

TEST_F(Step, BallStaysInsideTheZoneThroughLongFrames)
{
    zone().bricks = zone().savedBricks;
    autoPaddleToggle = true;
    hold(' ');  // relaunch at once whenever the ball comes back to the paddle
    for (int i = 0; i < 3000; ++i) {
        frame(i % 10 == 0 ? 0.07f : 0.03f);
        expectInsideTheZone();
        if (HasFailure())
            FAIL() << "left the zone in frame " << i;
    }
    EXPECT_LT(zone().bricks.size(), zone().savedBricks.size());
}

Fingerprint& operator<<(Fingerprint& f, const Object& o)
{
    return f << o.x << o.y << o.sizeX << o.sizeY << o.speed;
}

/// Every field of the ball, the paddle and each brick, in list order.
std::uint64_t fingerprintOf(const GameZone& zone)
{
    Fingerprint f;
    const Ball& b = *zone.ball;
    f << static_cast<const Object&>(b) << b.stuck << b.velX << b.velY << b.radius;
    f << static_cast<const Object&>(*zone.paddle);
    f << zone.bricks.size();
    for (const Brick& brick : zone.bricks)
        f << brick;
    return f.hash;
}

using FixedRun = FreshGame;

TEST_F(FixedRun, SameFramesFromAFreshGameEndInThePinnedState)
{
    // A fixed script of keys and frame times: the waiting ball rides the paddle, is launched,
    // the paddle is steered by hand and then by itself, a new level is rolled and later reset.
    // The zone is taken every hundredth frame, as a reset wipes out what came before it.
    // Each C library's generator rolls levels of its own, so the values are pinned for each.
    // After a change of behaviour made on purpose, refresh them from this test's failure
    // messages, in the Linux build and in the Windows one under Wine, and say in the commit why
    // the game plays differently.
    // Once as the program plays by default, once with --quiet: the same game either way.
    const auto play = [this](bool quiet) {
        TearDown();
        SetUp();
        const auto script = [](int i) {
            switch (i) {
            case 0: hold('D'); break;
            case 50: platform::releaseAllKeys(); hold(' '); break;
            case 52: platform::releaseAllKeys(); break;
            case 100: hold('A'); break;
            case 400: platform::releaseAllKeys(); autoPaddleToggle = true; hold(' '); break;
            case 2500: newLevel(); break;
            case 3500: platform::releaseAllKeys(); autoPaddleToggle = false; hold('D'); break;
            case 4000: resetLevel(); autoPaddleToggle = true; hold(' '); break;
            default: break;
            }
        };
        platform::quietStandardOutput(quiet);
        const std::uint64_t states = playFixedRun(
            6000, script, [this](float seconds) { frame(seconds); },
            [this] { return fingerprintOf(zone()); });
        return std::pair(states, zone().bricks.size());
    };
    for (bool quiet : {false, true}) {
        SCOPED_TRACE(quiet ? "quiet" : "as by default");
        const auto [fingerprint, bricksLeft] = play(quiet);
        EXPECT_EQ(fingerprint, pinned<std::uint64_t>({.glibc = 3420172044412273196u,
                                                      .windows = 211989986991393745u}));
        EXPECT_EQ(bricksLeft, pinned<std::size_t>({.glibc = 8, .windows = 5}));
    }
    platform::quietStandardOutput(false);
}

TEST_F(Step, EscapeHeldOrPressedSinceTheLastFrameEndsTheGameAtTheFramesEnd)
{
    expectEscapeEndsTheGameAtTheFramesEnd(keyDown, [this](float seconds) { frame(seconds); },
                                          quitAsked);
}
