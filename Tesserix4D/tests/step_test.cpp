#include "command_line.h"
#include "escape_checks.h"
#include "c_rand.h"
#include "fingerprint.h"
#include "fixed_run.h"
#include "fixture.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

/// The game ball's speed, 2.5 on each of two axes.
constexpr float fullSpeed = 3.5355339f;

class Step : public FreshGame {
protected:
    void SetUp() override
    {
        FreshGame::SetUp();
        zone().bricks.clear();
    }

    /// The ball's box stays within the zone's walls, allowing for one sub-step's way into them.
    void expectInsideTheZone()
    {
        const Ball& b = ball();
        const float slack = 0.05f;
        EXPECT_GE(b.x, -slack);
        EXPECT_LE(b.x + b.sizeX, 6 + slack);
        EXPECT_GE(b.y - b.sizeY, -0.1f - slack);
        EXPECT_LE(b.y, 5 + slack);
        EXPECT_LE(b.z, slack);
        EXPECT_GE(b.z - b.sizeZ, -6 - slack);
        EXPECT_GE(b.w, -slack);
        EXPECT_LE(b.w + b.sizeW, 6 + slack);
    }
};

TEST_F(Step, SpaceLaunchesAWaitingBallInTheSameFrame)
{
    ball().velW = -1;
    hold(' ');
    std::srand(1);
    frame(0.01f);
    EXPECT_FALSE(ball().stuck);
    EXPECT_FLOAT_EQ(ball().velX, fullSpeed * 0.5f);
    EXPECT_FLOAT_EQ(ball().velY, fullSpeed * 0.5f);
    EXPECT_FLOAT_EQ(ball().velZ, fullSpeed * 0.5f);
    EXPECT_EQ(ball().velW, -1);
    // Resting on the paddle's top is no top-face hit: no bounce turned the launch.
    EXPECT_FLOAT_EQ(ball().y, 0.2f + fullSpeed * 0.5f * 0.01f);
    EXPECT_FLOAT_EQ(ball().w, 3.5f - 0.01f);
    const int next = std::rand();
        EXPECT_EQ(next, randAfter(0));
}

TEST_F(Step, SpaceWhileTheBallMovesChangesNothing)
{
    setBall(2, 3, -3, 3, 1, -1, 1, 1);
    hold(' ');
    frame(0.01f);
    EXPECT_FALSE(ball().stuck);
    EXPECT_EQ(ball().velX, 1);
    EXPECT_EQ(ball().velY, -1);
}

TEST_F(Step, WaitingBallIsNeitherCollidedNorMovedByTheStep)
{
    const float y = ball().y;
    frame(0.5f);
    EXPECT_TRUE(ball().stuck);
    EXPECT_EQ(ball().y, y);
    EXPECT_EQ(ball().velY, 2.5f);
}

TEST_F(Step, WallsForceTheSignOfTheVelocityTowardsTheInside)
{
    struct Case {
        std::string name;
        float x, y, z, w;
        float vx, vy, vz, vw;  // what the ball has
        float ex, ey, ez, ew;  // what the wall leaves
    };
    const Case cases[] = {
        {"ceiling", 2, 5.05f, -3, 3, 1, 1, 1, 1, 1, -1, 1, 1},
        {"left", -0.05f, 3, -3, 3, -1, 1, 1, 1, 1, 1, 1, 1},
        {"right", 5.95f, 3, -3, 3, 1, 1, 1, 1, -1, 1, 1, 1},
        {"front", 2, 3, 0.02f, 3, 1, 1, 1, 1, 1, 1, -1, 1},
        {"back", 2, 3, -5.95f, 3, 1, 1, -1, 1, 1, 1, 1, 1},
        {"low w", 2, 3, -3, -0.05f, 1, 1, 1, -1, 1, 1, 1, 1},
        {"high w", 2, 3, -3, 5.95f, 1, 1, 1, 1, 1, 1, 1, -1},
        {"moving away is not turned back", 5.95f, 3, -3, 3, -1, 1, 1, 1, -1, 1, 1, 1},
        {"corner turns two components", 5.95f, 5.05f, -3, 3, 1, 1, 1, 1, -1, -1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setBall(c.x, c.y, c.z, c.w, c.vx, c.vy, c.vz, c.vw);
        ball().collide(zone());
        EXPECT_FALSE(ball().stuck);
        EXPECT_EQ(ball().velX, c.ex);
        EXPECT_EQ(ball().velY, c.ey);
        EXPECT_EQ(ball().velZ, c.ez);
        EXPECT_EQ(ball().velW, c.ew);
    }
}

TEST_F(Step, FloorSendsTheBallBackToThePaddleStillTurnedByAnotherWall)
{
    paddle().x = 1;
    setBall(-0.05f, 0.02f, -3, 3, -1, -1, 1, 1);
    frame(0.01f);
    EXPECT_TRUE(ball().stuck);
    EXPECT_EQ(ball().velX, 1);
    EXPECT_EQ(ball().velY, -1);
    EXPECT_FLOAT_EQ(ball().x, 1.5f);
    EXPECT_FLOAT_EQ(ball().y, 0.2f);
    EXPECT_FLOAT_EQ(ball().z, -3.5f);
    EXPECT_FLOAT_EQ(ball().w, 3.5f);
    EXPECT_TRUE(ball().overPaddle);
}

TEST_F(Step, ShadowFollowsTheBallOnAndOffThePaddleInFlight)
{
    struct Case {
        std::string name;
        float x, z, w, vx, vz, vw;  // high above the paddle, so nothing is struck
        bool before, after;         // over the paddle when the frame begins, and when it ends
    };
    // The paddle covers x 3..4, z -4..-3 and w 3..4; a ball's box is 0.1 on a side; a frame
    // moves 0.02.
    const Case cases[] = {
        {"still over the right edge", 3.97f, -3.5f, 3.5f, 2, 0, 0, true, true},
        {"off past the right edge", 3.99f, -3.5f, 3.5f, 2, 0, 0, true, false},
        {"off past the left edge", 2.91f, -3.5f, 3.5f, -2, 0, 0, true, false},
        {"off past the near edge", 3.5f, -2.91f, 3.5f, 0, 2, 0, true, false},
        {"off past the far edge", 3.5f, -3.99f, 3.5f, 0, -2, 0, true, false},
        {"back over the right edge", 4.01f, -3.5f, 3.5f, -2, 0, 0, false, true},
        // Only x and z count: the shadow falls on the paddle whatever the w.
        {"off past the high-w edge", 3.5f, -3.5f, 3.99f, 0, 0, 2, true, true},
        {"far out on w", 3.5f, -3.5f, 5, 0, 0, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setBall(c.x, 2, c.z, c.w, c.vx, 0, c.vz, c.vw);
        ball().overPaddle = c.before;
        frame(0.01f);
        EXPECT_EQ(ball().overPaddle, c.after);
    }
}

TEST_F(Step, PaddleTopBounceDrawsThreeValuesAndKeepsTheSpeedOnY)
{
    std::srand(1);
    const int d = std::rand() % 10 - 5;
    const bool zPositive = std::rand() % 2 == 0;
    const bool wPositive = std::rand() % 2 == 0;
    const float vx = static_cast<float>(d) / 100;
    const float m = static_cast<float>(std::sqrt(fullSpeed * fullSpeed - vx * vx));

    // Falling onto the middle of the paddle's top, its underside 0.02 below it.
    setBall(3.45f, 0.18f, -3.45f, 3.45f, 1, -1, 1, 1);
    std::srand(1);
    ball().collide(zone());
    const int next = std::rand();
    EXPECT_EQ(next, randAfter(3));
    EXPECT_FLOAT_EQ(ball().velX, static_cast<float>(d) / 100);
    EXPECT_FLOAT_EQ(ball().velY, m);
    EXPECT_FLOAT_EQ(ball().velZ, zPositive ? m : -m);
    EXPECT_FLOAT_EQ(ball().velW, wPositive ? m : -m);
}

TEST_F(Step, PaddleFacesTurnTheBallAndEndThePass)
{
    struct Case {
        std::string name;
        float x, y, z;    // the ball's anchor; its w range 3.45..3.55 lies within the paddle's
        float vx, vz;     // what the ball comes in with
        // What the paddle leaves; none where the top-face bounce sets the velocities.
        std::optional<float> ex, ez;
        bool brickStays;  // the pass ended before the bricks
    };
    // The paddle covers x 3..4, y 0..0.1, z -4..-3, w 3..4; a ball's box is 0.1 on a side.
    const Case cases[] = {
        {"right face", 3.98f, 0.08f, -3.45f, -1, 1, 1, 1, true},
        {"left face", 2.92f, 0.08f, -3.45f, 1, 1, -1, 1, true},
        {"near z face", 3.45f, 0.08f, -2.92f, 1, -1, 1, 1, true},
        {"far z face", 3.45f, 0.08f, -3.98f, 1, 1, 1, -1, true},
        {"underside changes no velocity", 3.45f, 0.02f, -3.45f, 1, 1, 1, 1, true},
        {"corner of right and top: the bounce wins", 3.98f, 0.18f, -3.45f, -1, 1, {}, {}, true},
        {"corner of near z and top: the bounce wins", 3.45f, 0.18f, -2.92f, 1, -1, {}, {}, true},
        {"no contact: the brick is struck", 1.5f, 2, -1.5f, 1, 1, -1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A brick whose left face the ball also strikes, removed if the bricks are examined.
        zone().bricks.assign(1, Brick(c.x + 0.06f, c.y + 0.2f, c.z + 0.2f, 3, 0.3f, 0.4f, 0.4f, 1));
        setBall(c.x, c.y, c.z, 3.45f, c.vx, 1, c.vz, 1);
        ball().collide(zone());
        EXPECT_EQ(zone().bricks.size(), c.brickStays ? 1u : 0u);
        if (c.ex) {
            EXPECT_EQ(ball().velX, *c.ex);
            EXPECT_EQ(ball().velY, 1);
            EXPECT_EQ(ball().velZ, *c.ez);
        } else {
            EXPECT_LT(std::fabs(ball().velX), 0.051f);
            EXPECT_GT(ball().velY, 3);
        }
    }
}

TEST_F(Step, BrickFacesTurnTheBallAndXYZFacesRemoveTheBrick)
{
    struct Case {
        std::string name;
        float x, y, z, w;      // the ball's anchor
        float vx, vy, vz, vw;  // what the ball comes in with
        float ex, ey, ez, ew;  // what the brick leaves
        bool removed;
    };
    // The brick covers x 2..2.5, y 2.85..3, z -2.5..-2, w 2..2.5; a ball's box is 0.1 on a side.
    const Case cases[] = {
        {"right face", 2.48f, 2.95f, -2.2f, 2.2f, -1, 1, 1, 1, 1, 1, 1, 1, true},
        {"left face", 1.92f, 2.95f, -2.2f, 2.2f, 1, 1, 1, 1, -1, 1, 1, 1, true},
        {"underside", 2.2f, 2.88f, -2.2f, 2.2f, 1, 1, 1, 1, 1, -1, 1, 1, true},
        {"top face", 2.2f, 3.08f, -2.2f, 2.2f, 1, -1, 1, 1, 1, 1, 1, 1, true},
        {"near z face", 2.2f, 2.95f, -1.92f, 2.2f, 1, 1, -1, 1, 1, 1, 1, 1, true},
        {"far z face", 2.2f, 2.95f, -2.48f, 2.2f, 1, 1, 1, 1, 1, 1, -1, 1, true},
        {"high-w face turns and stays", 2.2f, 2.95f, -2.2f, 2.48f, 1, 1, 1, -1, 1, 1, 1, 1, false},
        {"low-w face turns and stays", 2.2f, 2.95f, -2.2f, 1.92f, 1, 1, 1, 1, 1, 1, 1, -1, false},
        {"corner of right and top", 2.48f, 3.08f, -2.2f, 2.2f, -1, -1, 1, 1, 1, 1, 1, 1, true},
        {"centre already inside stays", 2.2f, 2.95f, -2.2f, 2.2f, 1, 1, 1, 1, 1, 1, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zone().bricks.assign(1, Brick(2, 3, -2, 2, 0.5f, 0.15f, 0.5f, 0.5f));
        setBall(c.x, c.y, c.z, c.w, c.vx, c.vy, c.vz, c.vw);
        ball().collide(zone());
        EXPECT_EQ(zone().bricks.empty(), c.removed);
        EXPECT_EQ(ball().velX, c.ex);
        EXPECT_EQ(ball().velY, c.ey);
        EXPECT_EQ(ball().velZ, c.ez);
        EXPECT_EQ(ball().velW, c.ew);
    }
}

TEST_F(Step, OnlyTheFirstBrickStruckOnAFaceIsRemoved)
{
    // The ball straddles the first brick's high-w face, and the left faces of the next two.
    zone().bricks = {
        Brick(1.5f, 3, -2, 1.5f, 0.5f, 0.15f, 0.5f, 0.75f),
        Brick(2.07f, 3, -2, 2, 0.5f, 0.15f, 0.5f, 0.5f),
        Brick(2.08f, 3, -2, 2, 0.5f, 0.15f, 0.5f, 0.5f),
    };
    setBall(2, 2.95f, -2.2f, 2.2f, 1, 1, 1, -1);
    ball().collide(zone());
    ASSERT_EQ(zone().bricks.size(), 2u);
    EXPECT_EQ(zone().bricks[0].x, 1.5f);
    EXPECT_EQ(zone().bricks[1].x, 2.08f);
    EXPECT_EQ(ball().velX, -1);
    EXPECT_EQ(ball().velW, 1);
}

TEST_F(Step, FrameOfNoTimeCollidesWithoutMoving)
{
    setBall(5.95f, 3, -3, 3, 1, 1, 1, 1);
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
    setBall(2, 3, -3, 3, 1, -2, 0.5f, -1);
    frame(0.05f);
    const Ball once = ball();
    setBall(2, 3, -3, 3, 1, -2, 0.5f, -1);
    for (int i = 0; i < 5; ++i)
        frame(0.01f);
    EXPECT_NEAR(ball().x, once.x, 1e-5f);
    EXPECT_NEAR(ball().y, once.y, 1e-5f);
    EXPECT_NEAR(ball().z, once.z, 1e-5f);
    EXPECT_NEAR(ball().w, once.w, 1e-5f);
}

TEST_F(Step, StallCannotCarryTheBallThroughAWall)
{
    // 60 ms at full speed is 0.21: more than the ball and the wall are thick together, so
    // from just short of the wall a single step would land beyond it.
    for (float gap : {0.002f, 0.005f, 0.01f, 0.03f, 0.1f}) {
        SCOPED_TRACE(gap);
        setBall(5.9f - gap, 3, -3, 3, fullSpeed, 0, 0, 0);
        frame(0.06f);
        for (int i = 0; i < 10; ++i)
            frame(0.016f);
        EXPECT_LT(ball().velX, 0);
        EXPECT_LT(ball().x, 6);
    }
}

TEST_F(Step, BallFallingAtFullSpeedCannotSlipPastThePaddleTop)
{
    // Long frames at every phase of the fall: each must meet the 0.05-deep band on the top.
    for (int phase = 0; phase < 12; ++phase) {
        SCOPED_TRACE(phase);
        const float start = 0.6f + 0.01f * static_cast<float>(phase);
        setBall(3.45f, start, -3.45f, 3.45f, 0, -fullSpeed, 0, 0);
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
    return f << o.x << o.y << o.z << o.w << o.sizeX << o.sizeY << o.sizeZ << o.sizeW << o.speed;
}

/// Every field of the ball, the paddle and each brick, in list order.
std::uint64_t fingerprintOf(const GameZone& zone)
{
    Fingerprint f;
    const Ball& b = *zone.ball;
    f << static_cast<const Object&>(b) << b.stuck << b.velX << b.velY << b.velZ << b.velW
      << b.radius << b.overPaddle;
    const Paddle& p = *zone.paddle;
    f << static_cast<const Object&>(p) << p.velX << p.velZ << p.velW;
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
            case 0: hold('D'); hold('W'); hold('E'); break;
            case 50: platform::releaseAllKeys(); hold(' '); break;
            case 52: platform::releaseAllKeys(); break;
            case 100: hold('A'); hold('Q'); currentView = 1; break;
            case 400: platform::releaseAllKeys(); autoPaddleToggle = true; hold(' '); break;
            case 2500: newLevel(); currentView = 2; break;
            case 3500: platform::releaseAllKeys(); autoPaddleToggle = false; hold('S'); break;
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
        EXPECT_EQ(fingerprint, pinned<std::uint64_t>({.glibc = 14690383381328103676u,
                                                      .windows = 5507997815335652109u}));
        EXPECT_EQ(bricksLeft, pinned<std::size_t>({.glibc = 111, .windows = 109}));
    }
    platform::quietStandardOutput(false);
}

TEST_F(Step, EscapeHeldOrPressedSinceTheLastFrameEndsTheGameAtTheFramesEnd)
{
    expectEscapeEndsTheGameAtTheFramesEnd(keyDown, [this](float seconds) { frame(seconds); },
                                          quitAsked);
}
