/*
 * Checks how a zone is built and how `resetLevel` and `newLevel` put it back. The two calls differ
 * in the bricks alone: a reset copies the saved ones, a new level rolls others and leaves the
 * saved ones as they were. Tests that restore first keep their own copy of the bricks, then
 * disturb the live zone and compare.
 */
#include "fixture.h"

#include <string>

namespace {

// Exact equality works because restored boxes are plain copies, never recomputed. Speed, velocity
// and `stuck` are not compared, so the tests check those separately.
bool sameBox(const Object& a, const Object& b)
{
    return a.x == b.x && a.y == b.y && a.sizeX == b.sizeX && a.sizeY == b.sizeY;
}

// Order counts: the same bricks in another sequence are unequal.
bool sameBricks(const std::vector<Brick>& a, const std::vector<Brick>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!sameBox(a[i], b[i]))
            return false;
    return true;
}

/// Knocks the game about: bricks gone, walls lost, paddle and ball moved, the ball in flight.
void scramble(GameZone& zone)
{
    // Needs at least five bricks, since erasing past the end is undefined.
    zone.bricks.erase(zone.bricks.begin(), zone.bricks.begin() + 5);
    zone.walls.pop_back();
    zone.paddle->x = 1;
    zone.paddle->speed = 2.5f;
    zone.ball->stuck = false;
    zone.ball->x = 2;
    zone.ball->y = 3;
    zone.ball->velY = -9;
}

}  // namespace

using Zone = FreshGame;

TEST_F(Zone, BuiltWithTheBallRestingOnThePaddle)
{
    const Ball& b = ball();
    // Half the paddle's width past its left edge, and 2 * 0.05 above its y of 0.1.
    EXPECT_FLOAT_EQ(b.x, 3.5f);
    EXPECT_FLOAT_EQ(b.y, 0.2f);
    EXPECT_FLOAT_EQ(b.radius, 0.05f);
    EXPECT_FLOAT_EQ(b.sizeX, 0.1f);
    EXPECT_FLOAT_EQ(b.sizeY, 0.1f);
    EXPECT_EQ(b.velX, 2.5f);
    EXPECT_EQ(b.velY, 2.5f);
    // The length of the velocity (2.5, 2.5): 2.5 times the root of 2.
    EXPECT_FLOAT_EQ(b.speed, 3.5355339f);
    EXPECT_TRUE(b.stuck);
    EXPECT_EQ(zone().paddle.get(), thePaddle);
    EXPECT_EQ(zone().brickCount, 15);
    EXPECT_EQ(zone().brickSizeX, 0.5f);
    EXPECT_EQ(zone().brickSizeY, 0.15f);
    EXPECT_FALSE(zone().bricks.empty());
    EXPECT_TRUE(sameBricks(zone().bricks, zone().savedBricks));
    EXPECT_TRUE(sameBox(zone().savedBall, b));
    EXPECT_TRUE(sameBox(zone().savedPaddle, startingPaddle()));
}

TEST_F(Zone, HasItsFourWallsInOrder)
{
    struct Expected {
        int side;
        Object box;
    };
    // For width 6 and height 5: the floor starts at -0.1 and is 6 + 0.2 long, so it ends at 6.1,
    // under both side walls.
    const Expected walls[] = {
        {floorSide, Object(-0.1f, 0, 6.2f, 0.1f)},
        {ceilingSide, Object(0, 5.1f, 6, 0.1f)},
        {leftSide, Object(-0.1f, 5.1f, 0.1f, 5.1f)},
        {rightSide, Object(6, 5.1f, 0.1f, 5.1f)},
    };
    ASSERT_EQ(zone().walls.size(), 4u);
    ASSERT_EQ(zone().savedWalls.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE("wall " + std::to_string(i));
        EXPECT_EQ(zone().walls[i].side, walls[i].side);
        EXPECT_TRUE(sameBox(zone().walls[i], walls[i].box));
        EXPECT_EQ(zone().savedWalls[i].side, walls[i].side);
        EXPECT_TRUE(sameBox(zone().savedWalls[i], walls[i].box));
    }
}

TEST_F(Zone, ResetBringsBackTheLevelAsBuilt)
{
    const std::vector<Brick> built = zone().bricks;
    autoPaddleToggle = true;
    scramble(zone());

    resetLevel();
    EXPECT_TRUE(sameBricks(zone().bricks, built));
    EXPECT_EQ(zone().walls.size(), 4u);
    // The restore assigns through the pointer, so the paddle object stays the same one.
    EXPECT_EQ(zone().paddle.get(), thePaddle);
    EXPECT_TRUE(sameBox(paddle(), startingPaddle()));
    EXPECT_EQ(paddle().speed, 0);
    EXPECT_TRUE(ball().stuck);
    EXPECT_EQ(ball().velY, 2.5f);
    EXPECT_TRUE(autoPaddleToggle);

    // From the next frame on the ball rides on the paddle again.
    autoPaddleToggle = false;
    // With a key held, the ball is measured against the paddle's current x, not a fixed 3.5.
    hold('D');
    frame(0.01f);
    EXPECT_FLOAT_EQ(ball().x, paddle().x + 0.5f);
    EXPECT_FLOAT_EQ(ball().y, 0.2f);
}

TEST_F(Zone, ResetAfterNewLevelsBringsBackTheFirstLevel)
{
    const std::vector<Brick> built = zone().bricks;
    newLevel();
    newLevel();
    resetLevel();
    EXPECT_TRUE(sameBricks(zone().bricks, built));
}

TEST_F(Zone, NewLevelRollsFreshBricksAndRestoresTheRest)
{
    const std::vector<Brick> built = zone().bricks;
    scramble(zone());

    newLevel();
    EXPECT_FALSE(sameBricks(zone().bricks, built));
    ASSERT_FALSE(zone().bricks.empty());
    // A roll may place fewer bricks than `brickCount` aims for.
    EXPECT_LE(zone().bricks.size(), 15u);
    EXPECT_FLOAT_EQ(zone().bricks[0].sizeX, 0.5f);
    EXPECT_FLOAT_EQ(zone().bricks[0].sizeY, 0.15f);
    EXPECT_EQ(zone().walls.size(), 4u);
    EXPECT_TRUE(sameBox(paddle(), startingPaddle()));
    EXPECT_EQ(paddle().speed, 0);
    EXPECT_TRUE(ball().stuck);
    EXPECT_FLOAT_EQ(ball().x, 3.5f);
    EXPECT_FLOAT_EQ(ball().y, 0.2f);
    // A later reset therefore still leads to the first level.
    EXPECT_TRUE(sameBricks(zone().savedBricks, built));
}
