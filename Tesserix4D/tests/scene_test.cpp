#include "scene.h"

#include "fixture.h"

#include <sstream>
#include <string>
#include <vector>

TEST(View, MapsTheFourAxesOntoTheDrawnThree)
{
    // x 1..1.5, y 3.85..4, z -2.5..-2, w 3..4.
    const Object o(1, 4, -2, 3, 0.5f, 0.15f, 0.5f, 1);
    struct Case {
        int view;
        DrawnBox box;
    };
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
            EXPECT_EQ(isWallHidden(side, view), drawn[view][side + 1] == '0');
        }
    EXPECT_STREQ(viewLabel(0), "XYZ");
    EXPECT_STREQ(viewLabel(1), "WYZ");
    EXPECT_STREQ(viewLabel(2), "XYW");
}

TEST(View, AspectOfAWindowWithNoHeightIsFinite)
{
    EXPECT_DOUBLE_EQ(aspect(1028, 768), 1028.0 / 768);
    EXPECT_DOUBLE_EQ(aspect(1028, 0), 1028);
    EXPECT_DOUBLE_EQ(aspect(0, 0), 0);
}

/// The radii as drawing walks them.
static std::vector<float> ringsOf(float radius)
{
    std::vector<float> radii;
    for (float rho : shadowRingRadii(radius))
        radii.push_back(rho);
    return radii;
}

TEST(Shadow, FifteenRingsFromAPointOutwards)
{
    const std::vector<float> radii = ringsOf(0.05f);
    ASSERT_EQ(radii.size(), 15u);
    EXPECT_EQ(radii.front(), 0);
    EXPECT_NEAR(radii.back(), 0.05f * 14 / 15, 1e-6f);
    EXPECT_TRUE(ringsOf(0).empty());
}

using ConsoleLine = FreshGame;

TEST_F(ConsoleLine, FreshGameWritesTheBallOnThePaddleAndTheHighWWall)
{
    std::ostringstream out;
    writeConsoleLine(out, zone());
    EXPECT_EQ(out.str(), "3.5   3   3.5   0   0.2   5.1   -3.5   0\n");
}

TEST_F(ConsoleLine, FollowsTheBallAndPaddle)
{
    setBall(1.25f, 2, -0.75f, 4.5f, 0, 0, 0, 0);
    paddle().w = 2;
    zone().bricks.clear();
    std::ostringstream out;
    writeConsoleLine(out, zone());
    EXPECT_EQ(out.str(), "4.5   2   1.25   0   2   5.1   -0.75   0\n");
}
