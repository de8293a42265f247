#include "command_line.h"
#include "escape_checks.h"
#include "c_rand.h"
#include "fingerprint.h"
#include "fixed_run.h"
#include "fixture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

/// The game ball's speed: 2.5 times the root of 2.
constexpr float fullSpeed = 3.5355339f;
/// Each component of a launch: the speed spread over three axes.
constexpr float launchComponent = 2.0412415f;

class Step : public FreshGame {
protected:
    void SetUp() override
    {
        FreshGame::SetUp();
        zone().bricks.clear();
    }

    /// The ball's box never leaves the zone and its walls, which are 0.1 thick. It may go
    /// deeper into a wall than one sub-step: the paddle's top-face bounce aims the ball by
    /// where it struck and overrides the wall's turn while the ball still lies on the top.
    void expectInsideTheWalls()
    {
        const Ball& b = ball();
        EXPECT_GE(b.x + b.sizeX, -0.1f);
        EXPECT_LE(b.x, 6.1f);
        EXPECT_GE(b.y, -0.1f);
        EXPECT_LE(b.y - b.sizeY, 5.1f);
        EXPECT_GE(b.z, -6.1f);
        EXPECT_LE(b.z - b.sizeZ, 0);
    }
};

TEST_F(Step, SpaceLaunchesAWaitingBallInTheSameFrame)
{
    ball().velX = -9;  // whatever the ball had before
    ball().velZ = 0;
    hold(' ');
    frame(0.01f);
    EXPECT_FALSE(ball().stuck);
    EXPECT_FLOAT_EQ(ball().velX, launchComponent);
    EXPECT_FLOAT_EQ(ball().velY, launchComponent);
    EXPECT_FLOAT_EQ(ball().velZ, launchComponent);
    // Resting on the paddle's top is no top-face hit: no bounce turned the launch.
    EXPECT_FLOAT_EQ(ball().x, 3.5f + launchComponent * 0.01f);
    EXPECT_FLOAT_EQ(ball().y, 0.2f + launchComponent * 0.01f);
    EXPECT_FLOAT_EQ(ball().z, -3.5f + launchComponent * 0.01f);
    EXPECT_TRUE(ball().overPaddle);
}

TEST_F(Step, SpaceWhileTheBallMovesChangesNothing)
{
    setBall(2, 3, -3, 1, -1, 1);
    hold(' ');
    frame(0.01f);
    EXPECT_FALSE(ball().stuck);
    EXPECT_EQ(ball().velX, 1);
    EXPECT_EQ(ball().velY, -1);
    EXPECT_EQ(ball().velZ, 1);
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
        float x, y, z;
        float vx, vy, vz;  // what the ball has
        float ex, ey, ez;  // what the wall leaves
    };
    const Case cases[] = {
        {"ceiling", 2, 5.05f, -3, 1, 1, 1, 1, -1, 1},
        {"left", -0.05f, 3, -3, -1, 1, 1, 1, 1, 1},
        {"right", 5.95f, 3, -3, 1, 1, 1, -1, 1, 1},
        // The front wall covers z -0.1..0, inside the play space.
        {"front", 2, 3, -0.05f, 1, 1, 1, 1, 1, -1},
        {"back", 2, 3, -5.95f, 1, 1, -1, 1, 1, 1},
        {"moving away is not turned back", 5.95f, 3, -3, -1, 1, 1, -1, 1, 1},
        {"corner turns two components", 5.95f, 5.05f, -3, 1, 1, 1, -1, -1, 1},
        {"edge of right and back", 5.95f, 3, -5.95f, 1, 1, -1, -1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setBall(c.x, c.y, c.z, c.vx, c.vy, c.vz);
        ball().collide(zone());
        EXPECT_FALSE(ball().stuck);
        EXPECT_EQ(ball().velX, c.ex);
        EXPECT_EQ(ball().velY, c.ey);
        EXPECT_EQ(ball().velZ, c.ez);
    }
}

TEST_F(Step, FloorSendsTheBallBackToThePaddleStillTurnedByAnotherWall)
{
    paddle().x = 1;
    paddle().z = -2;
    setBall(-0.05f, 0.02f, -3, -1, -1, 1);
    frame(0.01f);
    EXPECT_TRUE(ball().stuck);
    EXPECT_EQ(ball().velX, 1);
    EXPECT_EQ(ball().velY, -1);
    EXPECT_EQ(ball().velZ, 1);
    EXPECT_FLOAT_EQ(ball().x, 1.5f);
    EXPECT_FLOAT_EQ(ball().y, 0.2f);
    EXPECT_FLOAT_EQ(ball().z, -2.5f);
    EXPECT_TRUE(ball().overPaddle);
}

TEST_F(Step, ShadowFollowsTheBallOnAndOffThePaddleInFlight)
{
    struct Case {
        std::string name;
        float x, z, vx, vz;  // high above the paddle, so nothing is struck
        bool before, after;  // over the paddle when the frame begins, and when it ends
    };
    // The paddle covers x 3..4 and z -4..-3; a ball's box is 0.1 on a side; a frame moves 0.02.
    const Case cases[] = {
        {"still over the right edge", 3.97f, -3.5f, 2, 0, true, true},
        {"off past the right edge", 3.99f, -3.5f, 2, 0, true, false},
        {"off past the left edge", 2.91f, -3.5f, -2, 0, true, false},
        {"off past the near edge", 3.5f, -2.91f, 0, 2, true, false},
        {"off past the far edge", 3.5f, -3.99f, 0, -2, true, false},
        {"back over the right edge", 4.01f, -3.5f, -2, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setBall(c.x, 2, c.z, c.vx, 0, c.vz);
        ball().overPaddle = c.before;
        frame(0.01f);
        EXPECT_EQ(ball().overPaddle, c.after);
    }
}

TEST_F(Step, PaddleTopSteersTheBallByWhereItStruck)
{
    struct Case {
        std::string name;
        float x;       // the ball's left face; the paddle covers x 3..4
        float share;   // velX as a share of the speed
    };
    const Case cases[] = {
        {"left face at the paddle's left face", 3, -0.996f},
        {"left face at the paddle's middle", 3.5f, -0.187f},
        {"left face 0.564 in: straight up", 3.564f, 0},
        {"left face at the paddle's right face", 4, 0.960f},
        {"ball hanging over the paddle's left edge", 2.96f, -0.978f},
        // velX comes out as the whole speed: nothing is left for velY, not even a NaN.
        {"left face 0.0319 in: all of the speed into -x", 3.0319f, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Falling onto the top, its underside 0.02 below it.
        setBall(c.x, 0.18f, -3.45f, 1, -1, -0.75f);
        ball().collide(zone());
        EXPECT_NEAR(ball().velX, c.share * fullSpeed, 0.003f);
        EXPECT_GE(ball().velY, 0);
        EXPECT_NEAR(std::hypot(ball().velX, ball().velY), fullSpeed, 1e-5f);
        EXPECT_EQ(ball().velZ, -0.75f);
    }
}

TEST_F(Step, PaddleFacesTurnTheBallAndEndThePass)
{
    struct Case {
        std::string name;
        float x, y, z;    // the ball's anchor
        float vx, vz;     // what the ball comes in with
        // What the paddle leaves on x, none where the top bounce sets velX and velY; and on z.
        std::optional<float> ex;
        float ez;
        bool brickStays;  // the pass ended before the bricks
    };
    // The paddle covers x 3..4, y 0..0.1, z -4..-3; a ball's box is 0.1 on a side.
    const Case cases[] = {
        {"right face", 3.98f, 0.08f, -3.45f, -1, 1, 1, 1, true},
        {"left face", 2.92f, 0.08f, -3.45f, 1, 1, -1, 1, true},
        {"near z face", 3.45f, 0.08f, -2.92f, 1, -1, 1, 1, true},
        {"far z face", 3.45f, 0.08f, -3.98f, 1, 1, 1, -1, true},
        {"underside changes no velocity", 3.45f, 0.02f, -3.45f, 1, 1, 1, 1, true},
        {"corner of right and top: the bounce wins", 3.98f, 0.18f, -3.45f, -1, 1, {}, 1, true},
        {"edge of near z and top: z turned, then the bounce", 3.45f, 0.18f, -2.92f, 1, -1, {}, 1,
         true},
        {"no contact: the brick is struck", 1.5f, 2, -1.5f, 1, 1, -1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A brick whose left face the ball also strikes, removed if the bricks are examined.
        zone().bricks.assign(1, Brick(c.x + 0.06f, c.y + 0.2f, c.z + 0.2f, 0.3f, 0.4f, 0.4f));
        setBall(c.x, c.y, c.z, c.vx, 1, c.vz);
        ball().collide(zone());
        EXPECT_EQ(zone().bricks.size(), c.brickStays ? 1u : 0u);
        EXPECT_EQ(ball().velZ, c.ez);
        if (c.ex) {
            EXPECT_EQ(ball().velX, *c.ex);
            EXPECT_EQ(ball().velY, 1);
        } else {
            EXPECT_GT(ball().velY, 1);
            EXPECT_NE(ball().velX, c.vx);
        }
    }
}

TEST_F(Step, BrickFacesTurnTheBallAndRemoveTheBrick)
{
    struct Case {
        std::string name;
        float x, y, z;     // the ball's anchor
        float vx, vy, vz;  // what the ball comes in with
        float ex, ey, ez;  // what the brick leaves
        bool removed;
    };
    // The brick covers x 2..2.5, y 2.85..3, z -2.5..-2; a ball's box is 0.1 on a side.
    const Case cases[] = {
        {"right face", 2.48f, 2.95f, -2.2f, -1, 1, 1, 1, 1, 1, true},
        {"left face", 1.92f, 2.95f, -2.2f, 1, 1, 1, -1, 1, 1, true},
        {"underside", 2.2f, 2.88f, -2.2f, 1, 1, 1, 1, -1, 1, true},
        {"top face", 2.2f, 3.08f, -2.2f, 1, -1, 1, 1, 1, 1, true},
        {"near z face", 2.2f, 2.95f, -1.92f, 1, 1, -1, 1, 1, 1, true},
        {"far z face", 2.2f, 2.95f, -2.48f, 1, 1, 1, 1, 1, -1, true},
        {"corner of right and top", 2.48f, 3.08f, -2.2f, -1, -1, 1, 1, 1, 1, true},
        {"moving away is not turned back", 2.48f, 2.95f, -2.2f, 1, 1, 1, 1, 1, 1, true},
        {"centre already inside stays", 2.2f, 2.95f, -2.2f, 1, 1, 1, 1, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zone().bricks.assign(1, Brick(2, 3, -2, 0.5f, 0.15f, 0.5f));
        setBall(c.x, c.y, c.z, c.vx, c.vy, c.vz);
        ball().collide(zone());
        EXPECT_EQ(zone().bricks.empty(), c.removed);
        EXPECT_EQ(ball().velX, c.ex);
        EXPECT_EQ(ball().velY, c.ey);
        EXPECT_EQ(ball().velZ, c.ez);
    }
}

TEST_F(Step, OnlyTheFirstBrickStruckOnAFaceIsRemoved)
{
    // The ball lies inside the first brick, and straddles the left faces of the next two.
    zone().bricks = {
        Brick(1.9f, 3.1f, -2, 0.5f, 0.3f, 0.5f),
        Brick(2.07f, 3, -2, 0.5f, 0.15f, 0.5f),
        Brick(2.08f, 3, -2, 0.5f, 0.15f, 0.5f),
    };
    setBall(2, 2.95f, -2.2f, 1, 1, 1);
    ball().collide(zone());
    ASSERT_EQ(zone().bricks.size(), 2u);
    EXPECT_EQ(zone().bricks[0].x, 1.9f);
    EXPECT_EQ(zone().bricks[1].x, 2.08f);
    EXPECT_EQ(ball().velX, -1);
    EXPECT_EQ(ball().velY, 1);
}

TEST_F(Step, FrameOfNoTimeCollidesWithoutMoving)
{
    setBall(5.95f, 3, -3, 1, 1, 1);
    frame(0);
    EXPECT_EQ(ball().x, 5.95f);
    EXPECT_EQ(ball().velX, -1);
}

TEST_F(Step, DiagnosticLinesOpenWithThePaddleOfTheFrameBefore)
{
    // Each frame: the right wall beside the ball's right face, underside and near face, then
    // the paddle's z as it stood before the frame's paddle move.
    hold('w');
    frame(0.01f);
    EXPECT_EQ(console.str(), "x:6  3.6\ny:5.1  0.1\nz:0  -3.5\n  -3");
    frame(0.01f);
    EXPECT_EQ(console.str(), "x:6  3.6\ny:5.1  0.1\nz:0  -3.5\n  -3"
                             "x:6  3.6\ny:5.1  0.1\nz:0  -3.525\n  -3.025");
}

TEST_F(Step, DiagnosticLinesShowTheBallAsMovedThisFrame)
{
    setBall(1.25f, 2, -0.75f, 10, 20, -30);
    paddle().z = -5.5f;
    frame(0.01f);
    EXPECT_EQ(console.str(), "x:6  1.45\ny:5.1  2.1\nz:0  -1.05\n  -5.5");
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
    setBall(2, 3, -3, 1, -2, 0.5f);
    frame(0.05f);
    const Ball once = ball();
    setBall(2, 3, -3, 1, -2, 0.5f);
    for (int i = 0; i < 5; ++i)
        frame(0.01f);
    EXPECT_NEAR(ball().x, once.x, 1e-5f);
    EXPECT_NEAR(ball().y, once.y, 1e-5f);
    EXPECT_NEAR(ball().z, once.z, 1e-5f);
}

TEST_F(Step, LongFrameWritesTheDiagnosticLinesOnce)
{
    setBall(2, 3, -3, 1, -2, 0.5f);
    frame(0.07f);
    const std::string out = console.str();
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 3);
    EXPECT_EQ(out.rfind("  -3"), out.size() - 4);
}

TEST_F(Step, StallCannotCarryTheBallThroughAWall)
{
    struct Case {
        std::string name;
        float x, z, vx, vz;
        float Ball::*velocity;
        float turned;  // the sign the velocity must end with
    };
    // 60 ms at full speed is 0.21: more than the ball and a wall are thick together.
    const Case cases[] = {
        {"right wall", 5.9f, -3, fullSpeed, 0, &Ball::velX, -1},
        {"left wall", 0, -3, -fullSpeed, 0, &Ball::velX, 1},
        {"front wall", 3, -0.1f, 0, fullSpeed, &Ball::velZ, -1},
        {"back wall", 3, -5.9f, 0, -fullSpeed, &Ball::velZ, 1},
    };
    for (const Case& c : cases)
        for (float gap : {0.002f, 0.005f, 0.01f, 0.03f, 0.1f}) {
            SCOPED_TRACE(c.name + " from " + std::to_string(gap));
            const float towards = c.turned < 0 ? -gap : gap;
            setBall(c.x + (c.vx != 0 ? towards : 0), 3, c.z + (c.vz != 0 ? towards : 0), c.vx, 0,
                    c.vz);
            frame(0.06f);
            for (int i = 0; i < 10; ++i)
                frame(0.016f);
            EXPECT_GT(ball().*c.velocity * c.turned, 0);
            EXPECT_GT(ball().x, -0.05f);
            EXPECT_LT(ball().x + ball().sizeX, 6.05f);
            EXPECT_LT(ball().z, 0);
            EXPECT_GT(ball().z - ball().sizeZ, -6.05f);
        }
}

TEST_F(Step, StallCannotCarryTheBallThroughABrick)
{
    // From every phase below the brick's underside, one long frame must meet the face.
    for (int phase = 0; phase < 12; ++phase) {
        SCOPED_TRACE(phase);
        zone().bricks.assign(1, Brick(2, 3, -2, 0.5f, 0.15f, 0.5f));
        const float start = 2.5f + 0.01f * static_cast<float>(phase);
        setBall(2.2f, start, -2.2f, 0, fullSpeed, 0);
        for (int i = 0; i < 10 && ball().velY > 0; ++i)
            frame(0.07f);
        EXPECT_TRUE(zone().bricks.empty());
        EXPECT_LT(ball().velY, 0);
        EXPECT_LT(ball().y, 2.9f);  // its centre never got into the brick
    }
}

TEST_F(Step, BallFallingAtFullSpeedCannotSlipPastThePaddleTop)
{
    // Long frames at every phase of the fall: each must meet the 0.05-deep band on the top.
    for (int phase = 0; phase < 12; ++phase) {
        SCOPED_TRACE(phase);
        const float start = 0.6f + 0.01f * static_cast<float>(phase);
        setBall(3.45f, start, -3.45f, 0, -fullSpeed, 0);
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
        expectInsideTheWalls();
        if (HasFailure())
            FAIL() << "left the zone in frame " << i;
    }
    EXPECT_LT(zone().bricks.size(), zone().savedBricks.size());
}

Fingerprint& operator<<(Fingerprint& f, const Object& o)
{
    return f << o.x << o.y << o.z << o.sizeX << o.sizeY << o.sizeZ << o.speed;
}

/// Every field of the ball, the paddle and each brick, in list order.
std::uint64_t fingerprintOf(const GameZone& zone)
{
    Fingerprint f;
    const Ball& b = *zone.ball;
    f << static_cast<const Object&>(b) << b.stuck << b.velX << b.velY << b.velZ << b.radius
      << b.overPaddle;
    const Paddle& p = *zone.paddle;
    f << static_cast<const Object&>(p) << p.velX << p.velZ;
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
            case 0: hold('D'); hold('W'); break;
            case 50: platform::releaseAllKeys(); hold(' '); break;
            case 52: platform::releaseAllKeys(); break;
            case 100: hold('A'); break;
            case 400: platform::releaseAllKeys(); autoPaddleToggle = true; hold(' '); break;
            case 2500: newLevel(); break;
            case 3500: platform::releaseAllKeys(); autoPaddleToggle = false; hold('S'); break;
            case 4000: resetLevel(); autoPaddleToggle = true; hold(' '); break;
            default: break;
            }
        };
        platform::quietStandardOutput(quiet);
        const std::uint64_t states = playFixedRun(
            6000, script, [this](float seconds) { frame(seconds); },
            [this] { return fingerprintOf(zone()); });
        const std::string diagnostics = console.str();
        Fingerprint written;
        for (char c : diagnostics)
            written << c;
        return std::tuple(states, zone().bricks.size(), written.hash);
    };
    for (bool quiet : {false, true}) {
        SCOPED_TRACE(quiet ? "quiet" : "as by default");
        const auto [fingerprint, bricksLeft, diagnostics] = play(quiet);
        EXPECT_EQ(fingerprint, pinned<std::uint64_t>({.glibc = 3842914747856042405u,
                                                      .windows = 8642543395698758767u}));
        EXPECT_EQ(bricksLeft, pinned<std::size_t>({.glibc = 26, .windows = 16}));
        // Quiet, not a byte of them: the fingerprint of nothing.
        EXPECT_EQ(diagnostics, quiet ? Fingerprint().hash
                                     : pinned<std::uint64_t>({.glibc = 6951690014534701678u,
                                                              .windows = 3811992033351036826u}));
    }
    platform::quietStandardOutput(false);
}

TEST_F(Step, EscapeHeldOrPressedSinceTheLastFrameEndsTheGameAtTheFramesEnd)
{
    expectEscapeEndsTheGameAtTheFramesEnd(keyDown, [this](float seconds) { frame(seconds); },
                                          quitAsked);
}
