/*
 * Pins down how a ball is built and assigned and when two boxes overlap, on records made by hand
 * with no zone or window. The assignment tests make the radius disagree with the size, so that the
 * source of the copied radius shows. The overlap test runs a table of boxes against one unit
 * square, with the case's name in the failure output.
 */
#include "objects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

TEST(Ball, BuiltAsASquareWithOneVelocityOnBothAxes)
{
    const Ball ball(1, 2, 0.05f, 2.5f);
    EXPECT_FLOAT_EQ(ball.sizeX, 0.1f);
    EXPECT_FLOAT_EQ(ball.sizeY, 0.1f);
    EXPECT_EQ(ball.velX, 2.5f);
    EXPECT_EQ(ball.velY, 2.5f);
    EXPECT_FLOAT_EQ(ball.speed, 3.5355339f);
    EXPECT_FALSE(ball.stuck);
}

TEST(Ball, AssignmentTakesRadiusFromSizeAndKeepsItsOwnStuckFlag)
{
    for (bool stuck : {false, true}) {
        SCOPED_TRACE(stuck ? "stuck target" : "moving target");
        Ball source(1, 2, 0.05f, 2.5f);
        source.radius = 7;  // out of step with the size on purpose
        // Opposite flags in both rounds, so a copied flag would show whichever value the target
        // began with.
        source.stuck = !stuck;
        source.velY = -1;

        Ball target;
        target.stuck = stuck;
        target = source;
        EXPECT_FLOAT_EQ(target.radius, 0.05f);
        EXPECT_EQ(target.x, 1);
        EXPECT_EQ(target.y, 2);
        EXPECT_EQ(target.sizeY, source.sizeY);
        EXPECT_EQ(target.velX, 2.5f);
        EXPECT_EQ(target.velY, -1);
        EXPECT_EQ(target.speed, source.speed);
        EXPECT_EQ(target.stuck, stuck);
    }
}

TEST(Ball, SelfAssignmentChangesNothing)
{
    Ball ball(1, 2, 0.05f, 2.5f);
    // Without the check for self-assignment the radius would be recomputed from the size and
    // become 0.05.
    ball.radius = 7;
    Ball& same = ball;
    ball = same;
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
    // A unit square over x 0..1, y -1..0.
    const Object box(0, 0, 1, 1);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A comparison with NaN is false, so a NaN x never separates the boxes. With y at 5 the other
    // box's bottom is 4, above this one's top at 0, and they are still apart.
    const OverlapCase cases[] = {
        {"same box", box, true},
        {"touching on the right", Object(1, 0, 1, 1), true},
        {"apart on the right", Object(1.01f, 0, 1, 1), false},
        {"apart on the left", Object(-1.01f, 0, 1, 1), false},
        {"touching below", Object(0, -1, 1, 1), true},
        {"touching at a corner", Object(1, 1, 1, 1), true},
        {"apart below", Object(0, -1.01f, 1, 1), false},
        {"apart above", Object(0, 1.01f, 1, 1), false},
        {"not a number", Object(nan, 5, 1, 1), false},
        {"not a number on the only apart axis", Object(nan, 0, 1, 1), true},
    };
    for (const OverlapCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(overlaps(box, c.other), c.overlap);
        EXPECT_EQ(overlaps(c.other, box), c.overlap);
    }
}
