/*
 * Checks what drawing asks for by recording it instead of opening a window. The fixture points the
 * global thePainter at a recorder, objects reach it as they draw, and the tests compare the
 * recorded calls in order. The later tests need no painter and check the helpers for box faces,
 * window aspect and the ball's shadow.
 */
#include "scene.h"

#include "fixture.h"

#include <string>
#include <vector>

namespace {

/// Notes what each draw call asked for, in order.
class RecordingPainter : public Painter {
public:
    void paint(const Ball&) override { calls.push_back("ball"); }
    void paint(const Wall& wall) override { calls.push_back("wall " + std::to_string(wall.side)); }
    void paint(const Brick& brick) override
    {
        // to_string gives a float six decimals, hence "brick 1.000000" for x 1.
        calls.push_back("brick " + std::to_string(brick.x));
    }
    void paint(const Paddle&) override { calls.push_back("paddle"); }
    void paintHud() override { calls.push_back("hud"); }

    std::vector<std::string> calls;
};

}  // namespace

class Scene : public FreshGame {
protected:
    void SetUp() override
    {
        FreshGame::SetUp();
        thePainter = &painter;
    }
    void TearDown() override
    {
        // The painter dies with this fixture, so the pointer must not outlive it into a later
        // test.
        thePainter = nullptr;
        FreshGame::TearDown();
    }

    RecordingPainter painter;
};

TEST_F(Scene, DrawsBallWallsButTheFrontBricksOverlayAndThenThePaddle)
{
    zone().bricks = {Brick(1, 3, -1, 0.5f, 0.15f, 0.5f), Brick(2, 3, -1, 0.5f, 0.15f, 0.5f)};
    drawScene();
    // Side 3, the front wall, is the one left out; bricks keep their list order.
    const std::vector<std::string> expected = {
        "ball",       "wall -1",    "wall 0", "wall 1", "wall 2", "wall 4",
        "brick 1.000000", "brick 2.000000", "hud", "paddle"};
    EXPECT_EQ(painter.calls, expected);
}

TEST_F(Scene, EmptyLevelStillDrawsEverythingElse)
{
    zone().bricks.clear();
    drawScene();
    const std::vector<std::string> expected = {"ball",   "wall -1", "wall 0", "wall 1",
                                               "wall 2", "wall 4",  "hud",    "paddle"};
    EXPECT_EQ(painter.calls, expected);
}

TEST_F(Scene, ObjectsDrawThroughTheirBaseClass)
{
    const Object& object = ball();
    object.draw();
    const Object& wall = zone().walls.at(0);
    wall.draw();
    Object plain;
    plain.draw();
    EXPECT_EQ(painter.calls, (std::vector<std::string>{"ball", "wall -1"}));
}

TEST_F(Scene, WithoutAPainterAFrameDrawsNothingAndWritesNothing)
{
    thePainter = nullptr;  // as in the tests of the logic, which open no window
    drawScene();
    // The frame's lines are the step's to write: drawing writes none.
    EXPECT_EQ(console.str(), "");
}

TEST(DrawnBox, SpansTheBoxByItsConvention)
{
    // Size is added on x but subtracted on y and z: 4 - 0.15 gives 3.85.
    const DrawnBox box = drawnBox(Object(1, 4, -2, 0.5f, 0.15f, 0.5f));
    EXPECT_FLOAT_EQ(box.L, 1);
    EXPECT_FLOAT_EQ(box.R, 1.5f);
    EXPECT_FLOAT_EQ(box.T, 4);
    EXPECT_FLOAT_EQ(box.B, 3.85f);
    EXPECT_FLOAT_EQ(box.N, -2);
    EXPECT_FLOAT_EQ(box.F, -2.5f);
}

TEST(Aspect, WindowWithNoHeightIsTakenAsOnePixelHigh)
{
    EXPECT_DOUBLE_EQ(aspect(1028, 768), 1028.0 / 768);
    EXPECT_DOUBLE_EQ(aspect(1028, 0), 1028);
    EXPECT_DOUBLE_EQ(aspect(0, 0), 0);
}

/// The radii as drawing walks them.
static std::vector<float> ringsOf(float radius)
{
    std::vector<float> radii;
    forEachShadowRing(radius, [&](float rho) { radii.push_back(rho); });
    return radii;
}

TEST(Shadow, FifteenRingsFromAPointOutwards)
{
    const std::vector<float> radii = ringsOf(0.05f);
    ASSERT_EQ(radii.size(), 15u);
    EXPECT_EQ(radii.front(), 0);
    // Rings start at 0 and step by a fifteenth of the radius, so the last lies at 14/15 of it,
    // about 0.0467.
    EXPECT_NEAR(radii.back(), 0.05f * 14 / 15, 1e-6f);
    // With no radius the step would be 0 and the walk could not advance.
    for (float r : {0.0f, -1.0f})
        EXPECT_TRUE(ringsOf(r).empty());
    // A radius whose steps add up to it exactly gets the outermost ring too.
    EXPECT_EQ(ringsOf(0.9375f).size(), 16u);
}

TEST(Shadow, OnThePaddleWhileOverItOnTheFloorOtherwise)
{
    Ball ball(1, 1, -1, 0.05f, 1);
    ball.overPaddle = true;
    // The height is that of the paddle's top; the ball's own y of 1 plays no part.
    EXPECT_EQ(shadowHeight(ball), 0.1f);
    ball.overPaddle = false;
    EXPECT_EQ(shadowHeight(ball), 0);
}
