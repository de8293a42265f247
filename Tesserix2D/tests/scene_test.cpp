/*
 * Checks the drawing code without a window. A painter that only logs its calls is installed
 * through the global `thePainter`, so drawing the scene or a single object leaves a list of
 * strings to compare with the expected order. The remaining tests call the colour, corner and
 * aspect functions directly and need neither a game nor a painter.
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
        // `std::to_string` gives a floating-point x six decimals, so a brick at 1 is logged as
        // "brick 1.000000".
        calls.push_back("brick " + std::to_string(brick.x));
    }
    void paint(const Paddle&) override { calls.push_back("paddle"); }

    std::vector<std::string> calls;
};

class Drawing : public FreshGame {
protected:
    void SetUp() override
    {
        FreshGame::SetUp();
        thePainter = &painter;
    }
    void TearDown() override
    {
        // The painter is a member of this fixture and dies with it, so the global pointer must be
        // cleared before a later test draws.
        thePainter = nullptr;
        FreshGame::TearDown();
    }

    RecordingPainter painter;
};

}  // namespace

TEST_F(Drawing, BallPaddleWallsThenBricksSoBricksCoverTheRest)
{
    // Two known bricks replace the level's own, which keeps the expected list fixed.
    zone().bricks = {Brick(1, 3, 0.5f, 0.15f), Brick(2, 3, 0.5f, 0.15f)};
    drawScene();
    const std::vector<std::string> expected = {
        "ball",   "paddle", "wall -1",        "wall 0",
        "wall 1", "wall 2", "brick 1.000000", "brick 2.000000"};
    EXPECT_EQ(painter.calls, expected);
}

TEST_F(Drawing, ObjectsDrawThroughTheirBaseClass)
{
    const Object& object = ball();
    object.draw();
    const Object& wall = zone().walls.at(0);
    wall.draw();
    // A plain `Object` must add no entry: the list below ends after the ball and the wall.
    Object plain;
    plain.draw();
    EXPECT_EQ(painter.calls, (std::vector<std::string>{"ball", "wall -1"}));
}

// Nothing to compare: it fails by crashing, should drawing call through the missing painter.
TEST_F(Drawing, WithoutAPainterAFrameDoesNotCrash)
{
    thePainter = nullptr;  // as in the tests of the logic, which open no window
    drawScene();
}

TEST(Scene, FloorIsTheOnlyBlueWall)
{
    EXPECT_EQ(wallColour(floorSide), blue);
    for (int side : {ceilingSide, leftSide, rightSide}) {
        SCOPED_TRACE("side " + std::to_string(side));
        EXPECT_EQ(wallColour(side), black);
    }
}

TEST(Scene, RectangleRunsFromTheTopLeftClockwise)
{
    // x 1..1.5, y 3.85..4: `y` is the top edge.
    const std::array<Corner, 4> c = corners(Object(1, 4, 0.5f, 0.15f));
    const Corner expected[] = {{1, 4}, {1.5f, 4}, {1.5f, 3.85f}, {1, 3.85f}};
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE("corner " + std::to_string(i));
        EXPECT_FLOAT_EQ(c[i].x, expected[i].x);
        EXPECT_FLOAT_EQ(c[i].y, expected[i].y);
    }
}

TEST(Scene, AspectOfAWindowWithNoHeightIsFinite)
{
    EXPECT_DOUBLE_EQ(aspect(1028, 768), 1028.0 / 768);
    // With height 0 the expected result is the width itself, as if the height were 1.
    EXPECT_DOUBLE_EQ(aspect(1028, 0), 1028);
    EXPECT_DOUBLE_EQ(aspect(0, 0), 0);
}
