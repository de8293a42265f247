#include "scene.h"

#include <gtest/gtest.h>

#include <string>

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
    EXPECT_DOUBLE_EQ(aspect(1028, 0), 1028);
    EXPECT_DOUBLE_EQ(aspect(0, 0), 0);
}
