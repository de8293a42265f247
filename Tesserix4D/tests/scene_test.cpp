/*
 * Checks what one frame asks of the painter, and the view mapping, wall hiding, shadow and console
 * line behind it. The Scene fixture points std::cout at its own buffer and thePainter at a
 * recorder, so a call to drawScene() leaves its console output and draw calls in one ordered list,
 * which the tests compare with the list frameOf builds. Both redirections are global state, so
 * TearDown undoes them. The View, Shadow and ConsoleLine tests call the functions directly and
 * need no painter.
 */
#include "scene.h"

#include "fixture.h"

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

/// Notes what each draw call asked for and through which view, in order, and where the frame
/// wrote to standard output.
class RecordingPainter : public Painter {
public:
    explicit RecordingPainter(const std::ostringstream& console) : console(console) {}

    void paint(const Ball&, int view) override { note("ball", view); }
    void paint(const Wall& wall, int view) override
    {
        note("wall " + std::to_string(wall.side), view);
    }
    void paint(const Brick& brick, int view) override
    {
        // std::to_string prints a float with six decimals, so a w of 2 is noted as "brick
        // 2.000000"; expected lists must spell it that way.
        note("brick " + std::to_string(brick.w), view);
    }
    void paint(const Paddle&, int view) override { note("paddle", view); }
    void paintHud(int view) override { note("hud", view); }

    /// Notes output written since the last call, so that output after the last one counts too.
    void noteConsole()
    {
        const std::string written = console.str();
        // Only a change in length is noticed, so several writes between two draw calls make a
        // single entry.
        if (written.size() != seen)
            calls.push_back("console");
        seen = written.size();
    }

    /// Starts a new record, taking what was written so far as seen.
    void clear()
    {
        calls.clear();
        seen = console.str().size();
    }

    std::vector<std::string> calls;

private:
    void note(const std::string& call, int view)
    {
        // Looks at the console first, so that text written before this draw call is listed ahead
        // of it.
        noteConsole();
        calls.push_back(call + " in " + std::to_string(view));
    }

    const std::ostringstream& console;
    std::size_t seen = 0;
};

/// A fresh game drawn into a recording painter, its console line kept.
class Scene : public FreshGame {
protected:
    void SetUp() override
    {
        FreshGame::SetUp();
        shownBefore = std::cout.rdbuf(console.rdbuf());
        thePainter = &painter;
    }
    void TearDown() override
    {
        thePainter = nullptr;
        // std::cout must let go of the buffer before the fixture destroys `console`, or later
        // output would go to a dead buffer.
        std::cout.rdbuf(shownBefore);
        FreshGame::TearDown();
    }

    /// One frame's drawing, and the record of it.
    const std::vector<std::string>& drawFrame()
    {
        drawScene();
        painter.noteConsole();
        // This is the painter's own list, not a copy: the next draw call or clear() changes it.
        return painter.calls;
    }

    // Declared before the painter, which keeps a reference to it, and so destroyed after it.
    std::ostringstream console;
    RecordingPainter painter{console};

private:
    std::streambuf* shownBefore = nullptr;
};

/// What one frame draws through `view`, given the walls that view shows and the bricks' w.
std::vector<std::string> frameOf(int view, const std::vector<int>& walls,
                                 const std::vector<std::string>& bricks)
{
    const std::string in = " in " + std::to_string(view);
    std::vector<std::string> calls = {"console", "ball" + in};
    for (int side : walls)
        calls.push_back("wall " + std::to_string(side) + in);
    for (const std::string& w : bricks)
        calls.push_back("brick " + w + in);
    calls.push_back("hud" + in);
    calls.push_back("paddle" + in);
    return calls;
}

}  // namespace

TEST_F(Scene, FrameWritesTheLineThenDrawsBallWallsBricksOverlayAndLastThePaddle)
{
    struct Case {
        int view;
        std::vector<int> walls;  // the sides the view shows, in list order
    };
    const Case cases[] = {
        {0, {-1, 0, 1, 2, 4}},
        {1, {-1, 0, 4, 5, 6}},
        {2, {-1, 0, 1, 2, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("view " + std::to_string(c.view));
        // Emptied before painter.clear(), which takes the current length as seen. The other way
        // round, the next line, equally long, would bring the length back to the one remembered
        // and go unnoticed.
        console.str("");
        painter.clear();
        // The two bricks differ only in w, so they coincide in view 0, yet both must be drawn
        // there too.
        zone().bricks = {Brick(1, 3, -1, 2, 0.5f, 0.15f, 0.5f, 0.5f),
                         Brick(1, 3, -1, 4, 0.5f, 0.15f, 0.5f, 0.5f)};
        zone().view = c.view;
        EXPECT_EQ(drawFrame(), frameOf(c.view, c.walls, {"2.000000", "4.000000"}));
        EXPECT_EQ(console.str(), "3.5   3   3.5   0   0.2   5.1   -3.5   0\n");
    }
}

TEST_F(Scene, EmptyLevelStillWritesTheLineAndDrawsEverythingElse)
{
    zone().bricks.clear();
    EXPECT_EQ(drawFrame(), frameOf(0, {-1, 0, 1, 2, 4}, {}));
}

TEST_F(Scene, EachRecordDrawsThroughTheViewItIsHandedAndHiddenWallsDrawNothing)
{
    // Views 2 and 1 differ from the fresh zone's view 0, so a draw that used the zone's view
    // instead of its argument would show.
    ball().draw(2);
    paddle().draw(1);
    Brick(1, 3, -1, 4, 0.5f, 0.15f, 0.5f, 0.5f).draw(0);
    for (int view = 0; view < 3; ++view)
        for (const Wall& wall : zone().walls)
            wall.draw(view);
    const std::vector<std::string> expected = {
        "ball in 2",   "paddle in 1", "brick 4.000000 in 0", "wall -1 in 0", "wall 0 in 0",
        "wall 1 in 0", "wall 2 in 0", "wall 4 in 0",         "wall -1 in 1", "wall 0 in 1",
        "wall 4 in 1", "wall 5 in 1", "wall 6 in 1",         "wall -1 in 2", "wall 0 in 2",
        "wall 1 in 2", "wall 2 in 2", "wall 6 in 2"};
    EXPECT_EQ(painter.calls, expected);
}

TEST_F(Scene, WithoutAPainterAFrameStillWritesTheLine)
{
    thePainter = nullptr;  // as in the tests of the logic, which open no window
    drawScene();
    EXPECT_EQ(console.str(), "3.5   3   3.5   0   0.2   5.1   -3.5   0\n");
}

TEST(View, MapsTheFourAxesOntoTheDrawnThree)
{
    // x 1..1.5, y 3.85..4, z -2.5..-2, w 3..4.
    const Object o(1, 4, -2, 3, 0.5f, 0.15f, 0.5f, 1);
    struct Case {
        int view;
        DrawnBox box;
    };
    // x, y and z keep their places in view 0. View 1 puts w across in place of x, giving 3 to 4;
    // view 2 puts it in depth in place of z, negated because depth runs towards the negative: w
    // 3..4 becomes -3 to -4.
    const Case cases[] = {
        {0, {1, 1.5f, 4, 3.85f, -2, -2.5f}},
        {1, {3, 4, 4, 3.85f, -2, -2.5f}},
        {2, {1, 1.5f, 4, 3.85f, -3, -4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("view " + std::to_string(c.view));
        const DrawnBox box = drawnBox(o, c.view);
        EXPECT_FLOAT_EQ(box.L, c.box.L);
        EXPECT_FLOAT_EQ(box.R, c.box.R);
        EXPECT_FLOAT_EQ(box.T, c.box.T);
        EXPECT_FLOAT_EQ(box.B, c.box.B);
        EXPECT_FLOAT_EQ(box.N, c.box.N);
        EXPECT_FLOAT_EQ(box.F, c.box.F);
    }
}

TEST(View, BricksApartOnlyInWCoincideInTheFirstViewAlone)
{
    const Object a(1, 4, -2, 0, 0.5f, 0.15f, 0.5f, 0.5f);
    const Object b(1, 4, -2, 2, 0.5f, 0.15f, 0.5f, 0.5f);
    EXPECT_EQ(drawnBox(a, 0).L, drawnBox(b, 0).L);
    EXPECT_EQ(drawnBox(a, 0).N, drawnBox(b, 0).N);
    EXPECT_NE(drawnBox(a, 1).L, drawnBox(b, 1).L);
    EXPECT_NE(drawnBox(a, 2).N, drawnBox(b, 2).N);
}

TEST(View, HidesTheWallsOfTheAxisLeftOutAndTheNearOne)
{
    // Per view, which of the sides -1..6 are drawn.
    const char* drawn[] = {"11110100", "11000111", "11110001"};
    for (int view = 0; view < 3; ++view)
        for (int side = -1; side <= 6; ++side) {
            SCOPED_TRACE("view " + std::to_string(view) + " side " + std::to_string(side));
            // Side -1 is character 0, hence the + 1: side 4 in view 1 reads character 5 of
            // "11000111", a '1', so it must not be hidden.
            EXPECT_EQ(isWallHidden(side, view), drawn[view][side + 1] == '0');
        }
    EXPECT_STREQ(viewLabel(0), "XYZ");
    EXPECT_STREQ(viewLabel(1), "WYZ");
    EXPECT_STREQ(viewLabel(2), "XYW");
}

TEST(View, AspectOfAWindowWithNoHeightIsFinite)
{
    EXPECT_DOUBLE_EQ(aspect(1028, 768), 1028.0 / 768);
    // With no height the result is the width, as if the height were 1. Plain division would give
    // infinity here and NaN for 0 by 0.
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
    // Stops the test on a wrong count, as front() and back() are undefined on an empty vector.
    ASSERT_EQ(radii.size(), 15u);
    EXPECT_EQ(radii.front(), 0);
    // Ring i has radius * i / 15 for i from 0 to 14, so the last lies at about 0.0467, short of
    // the full 0.05.
    EXPECT_NEAR(radii.back(), 0.05f * 14 / 15, 1e-6f);
    EXPECT_TRUE(ringsOf(0).empty());
}

TEST(Shadow, OnThePaddleWhileOverItOnTheFloorOtherwise)
{
    Ball ball(1, 1, -1, 1, 0.05f, 1);
    ball.overPaddle = true;
    // 0.1 is the height of the paddle's top. The ball stays put between the two checks, so the
    // flag alone makes the difference.
    EXPECT_EQ(shadowHeight(ball), 0.1f);
    ball.overPaddle = false;
    EXPECT_EQ(shadowHeight(ball), 0);
}

using ConsoleLine = FreshGame;

TEST_F(ConsoleLine, FreshGameWritesTheBallOnThePaddleAndTheHighWWall)
{
    std::ostringstream out;
    writeDiagnostics(out, zone());
    EXPECT_EQ(out.str(), "3.5   3   3.5   0   0.2   5.1   -3.5   0\n");
}

TEST_F(ConsoleLine, FollowsTheBallAndPaddle)
{
    // In a fresh game the ball's x and w are both 3.5, so swapping them would not show. Here its
    // four coordinates differ: w is printed first, x third, y fifth and z seventh, with the
    // paddle's w second.
    setBall(1.25f, 2, -0.75f, 4.5f, 0, 0, 0, 0);
    paddle().w = 2;
    zone().bricks.clear();
    std::ostringstream out;
    writeDiagnostics(out, zone());
    EXPECT_EQ(out.str(), "4.5   2   1.25   0   2   5.1   -0.75   0\n");
}
