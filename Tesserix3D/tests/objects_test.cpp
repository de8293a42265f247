/*
 * Pins how a Ball derives its fields and when two boxes count as meeting. A box is anchored at its
 * low x, high y and high z, so its size extends up in x but down in y and z. The Ball tests
 * separate what assignment copies, derives or leaves alone; the overlap tests then run pairs of
 * such boxes through both overlap functions.
 */
#include "objects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

TEST(Ball, BuiltAsACubeWithOneVelocityOnEveryAxis)
{
    // The fourth argument is half a side: 0.05 gives sides of 0.1.
    const Ball ball(1, 2, -3, 0.05f, 2.5f);
    for (float size : {ball.sizeX, ball.sizeY, ball.sizeZ})
        EXPECT_FLOAT_EQ(size, 0.1f);
    for (float v : {ball.velX, ball.velY, ball.velZ})
        EXPECT_FLOAT_EQ(v, 2.5f);
    // The root of 2, although the ball has three axes.
    EXPECT_FLOAT_EQ(ball.speed, 3.5355339f);
    EXPECT_FLOAT_EQ(ball.radius, 0.05f);
    EXPECT_FALSE(ball.stuck);
    EXPECT_TRUE(ball.overPaddle);
}

TEST(Ball, AssignmentTakesRadiusFromSizeAndKeepsItsOwnFlags)
{
    Ball source(1, 2, -3, 0.05f, 2.5f);
    source.radius = 7;  // out of step with the size on purpose
    source.stuck = true;
    source.overPaddle = false;
    source.velZ = -1;

    Ball target;
    // Flags opposite to the source's, so a copied flag would show.
    target.stuck = false;
    target.overPaddle = true;
    target = source;
    EXPECT_FLOAT_EQ(target.radius, 0.05f);
    EXPECT_EQ(target.x, 1);
    EXPECT_EQ(target.y, 2);
    EXPECT_EQ(target.z, -3);
    EXPECT_FLOAT_EQ(target.sizeZ, 0.1f);
    EXPECT_EQ(target.velZ, -1);
    EXPECT_EQ(target.speed, source.speed);
    EXPECT_FALSE(target.stuck);
    EXPECT_TRUE(target.overPaddle);
}

TEST(Ball, SelfAssignmentChangesNothing)
{
    Ball ball(1, 2, -3, 0.05f, 2.5f);
    ball.radius = 7;
    Ball& same = ball;
    ball = same;
    // Deriving the radius from the size again would turn 7 into 0.05.
    EXPECT_EQ(ball.radius, 7);
    EXPECT_EQ(ball.sizeX, 0.1f);
}

struct OverlapCase {
    std::string name;
    Object other;
    bool overlap;
};

TEST(Overlap, TouchingCountsAndEachAxisFollowsTheBoxConvention)
{
    // A unit box over x 0..1, y -1..0, z -1..0.
    const Object box(0, 0, 0, 1, 1, 1);
    // Every ordered comparison with it is false, so it can show no gap: x counts as overlapping
    // and only another axis can part the boxes, as z 4..5 does against -1..0.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const OverlapCase cases[] = {
        {"same box", box, true},
        {"touching on high x", Object(1, 0, 0, 1, 1, 1), true},
        {"apart on high x", Object(1.01f, 0, 0, 1, 1, 1), false},
        {"apart on low x", Object(-1.01f, 0, 0, 1, 1, 1), false},
        {"touching below", Object(0, -1, 0, 1, 1, 1), true},
        {"apart below", Object(0, -1.01f, 0, 1, 1, 1), false},
        {"apart above", Object(0, 1.01f, 0, 1, 1, 1), false},
        {"touching behind", Object(0, 0, -1, 1, 1, 1), true},
        {"apart behind", Object(0, 0, -1.01f, 1, 1, 1), false},
        {"apart in front", Object(0, 0, 1.01f, 1, 1, 1), false},
        {"touching on a corner", Object(1, 1, 1, 1, 1, 1), true},
        {"not a number, apart on z", Object(nan, 0, 5, 1, 1, 1), false},
        {"not a number on the only apart axis", Object(nan, 0, 0, 1, 1, 1), true},
    };
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(overlaps(box, c.other), c.overlap);
        // Swapping the boxes must not change the answer.
        EXPECT_EQ(overlaps(c.other, box), c.overlap);
    }
}

TEST(Overlap, OverOrUnderLooksAtXAndZAlone)
{
    const Object box(0, 0, 0, 1, 1, 1);
    EXPECT_TRUE(overlapsXZ(box, Object(0.5f, 9, -0.5f, 1, 1, 1)));
    // Touches at x 1 and z -1; the gap in y is ignored.
    EXPECT_TRUE(overlapsXZ(box, Object(1, -9, -1, 1, 1, 1)));
    EXPECT_FALSE(overlapsXZ(box, Object(0.5f, 0, -1.5f, 0.1f, 1, 0.1f)));
    EXPECT_FALSE(overlapsXZ(box, Object(1.5f, 0, -0.5f, 0.1f, 1, 0.1f)));
}
