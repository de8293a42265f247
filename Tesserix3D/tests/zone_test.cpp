/*
 * Checks how a zone is built and how reset and new level put it back. Each test compares the live
 * objects with expected numbers or with a copy taken before the change. To make a restore visible,
 * two of the tests first disturb the game through a shared helper. Reset must return to the bricks
 * the constructor saved, while a new level replaces only the live bricks.
 */
#include "fixture.h"

#include <string>

namespace {

// Compares position and size exactly, with no tolerance, because restored objects are plain
// copies. Velocity, side and `stuck` are not compared, so tests check those separately.
bool sameBox(const Object& a, const Object& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.sizeX == b.sizeX && a.sizeY == b.sizeY &&
           a.sizeZ == b.sizeZ;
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

/// Knocks the game about: bricks gone, paddle and ball moved, the ball in flight.
void scramble(GameZone& zone)
{
    // Needs at least five bricks, or the end iterator would run past the vector.
    zone.bricks.erase(zone.bricks.begin(), zone.bricks.begin() + 5);
    zone.paddle->x = 1;
    zone.paddle->z = -5;
    zone.paddle->velX = 2.5f;
    zone.paddle->velZ = -2.5f;
    zone.ball->stuck = false;
    zone.ball->x = 2;
    zone.ball->y = 3;
    zone.ball->velZ = -9;
}

}  // namespace

using Zone = FreshGame;

TEST_F(Zone, BuiltWithTheBallRestingOnThePaddle)
{
    const Ball& b = ball();
    // Half the paddle's width in from its left edge; y is the paddle's 0.1 plus two radii of 0.05.
    EXPECT_FLOAT_EQ(b.x, 3.5f);
    EXPECT_FLOAT_EQ(b.y, 0.2f);
    EXPECT_FLOAT_EQ(b.z, -3.5f);
    EXPECT_FLOAT_EQ(b.radius, 0.05f);
    for (float size : {b.sizeX, b.sizeY, b.sizeZ})
        EXPECT_FLOAT_EQ(size, 0.1f);
    for (float v : {b.velX, b.velY, b.velZ})
        EXPECT_FLOAT_EQ(v, 2.5f);
    EXPECT_FLOAT_EQ(b.speed, 3.5355339f);
    EXPECT_TRUE(b.stuck);
    EXPECT_TRUE(b.overPaddle);
    EXPECT_EQ(zone().paddle.get(), thePaddle);
    EXPECT_FALSE(zone().autoPaddle);
    EXPECT_EQ(zone().brickCount, 30);
    EXPECT_EQ(zone().brickSizeZ, 0.5f);
    EXPECT_TRUE(sameBox(zone().savedBall, b));
    EXPECT_TRUE(sameBox(zone().savedPaddle, startingPaddle()));
    EXPECT_TRUE(sameBricks(zone().bricks, zone().savedBricks));
    EXPECT_FALSE(zone().bricks.empty());
}

TEST_F(Zone, HasItsSixWallsInOrder)
{
    struct Expected {
        int side;
        Object box;
    };
    // Boxes run right from x, down from y and towards negative z. The floor starts at -0.1 and is
    // 6.2 wide, so it ends at 6.1, beneath both side walls.
    const Expected walls[] = {
        {floorSide, Object(-0.1f, 0, 0, 6.2f, 0.1f, 6)},
        {ceilingSide, Object(0, 5.1f, 0, 6, 0.1f, 6)},
        {leftSide, Object(-0.1f, 5.1f, 0, 0.1f, 5.1f, 6)},
        {rightSide, Object(6, 5.1f, 0, 0.1f, 5.1f, 6)},
        {frontSide, Object(0, 5.1f, 0, 6, 5.1f, 0.1f)},
        {backSide, Object(0, 5.1f, -6, 6, 5.1f, 0.1f)},
    };
    ASSERT_EQ(zone().walls.size(), 6u);
    ASSERT_EQ(zone().savedWalls.size(), 6u);
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE("wall " + std::to_string(i));
        EXPECT_EQ(zone().walls[i].side, walls[i].side);
        EXPECT_TRUE(sameBox(zone().walls[i], walls[i].box));
        EXPECT_TRUE(sameBox(zone().savedWalls[i], walls[i].box));
        EXPECT_EQ(zone().walls[i].speed, 0);
    }
}

TEST_F(Zone, ResetBringsBackTheLevelAsBuilt)
{
    const std::vector<Brick> built = zone().bricks;
    // Switched from its default of false, so the later check shows that the restore leaves it
    // alone.
    zone().autoPaddle = true;
    scramble(zone());

    resetLevel();
    EXPECT_TRUE(sameBricks(zone().bricks, built));
    EXPECT_TRUE(sameBox(paddle(), startingPaddle()));
    EXPECT_EQ(paddle().velX, 0);
    EXPECT_EQ(paddle().velZ, 0);
    // Reset assigns into the existing paddle, so pointers to it stay valid.
    EXPECT_EQ(zone().paddle.get(), thePaddle);
    EXPECT_TRUE(ball().stuck);
    EXPECT_EQ(ball().velZ, 2.5f);
    EXPECT_TRUE(zone().autoPaddle);

    // From the next frame on the ball rides on the paddle again.
    frame(0.01f);
    EXPECT_FLOAT_EQ(ball().x, 3.5f);
    EXPECT_FLOAT_EQ(ball().y, 0.2f);
    EXPECT_FLOAT_EQ(ball().z, -3.5f);
}

TEST_F(Zone, ResetAfterNewLevelsBringsBackTheFirstLevel)
{
    const std::vector<Brick> built = zone().bricks;
    // New levels never write `savedBricks`, so however many are rolled, reset still finds the
    // first.
    newLevel();
    newLevel();
    resetLevel();
    EXPECT_TRUE(sameBricks(zone().bricks, built));
}

TEST_F(Zone, NewLevelRollsFreshBricksAndRestoresTheRest)
{
    const std::vector<Brick> built = zone().bricks;
    zone().autoPaddle = true;
    scramble(zone());
    // A missing wall shows that the whole vector is restored.
    zone().walls.pop_back();

    newLevel();
    EXPECT_FALSE(sameBricks(zone().bricks, built));
    EXPECT_LE(zone().bricks.size(), 30u);
    // Stops here if empty, as the next lines index the first brick.
    ASSERT_FALSE(zone().bricks.empty());
    EXPECT_FLOAT_EQ(zone().bricks[0].sizeX, 0.5f);
    EXPECT_FLOAT_EQ(zone().bricks[0].sizeY, 0.15f);
    EXPECT_FLOAT_EQ(zone().bricks[0].sizeZ, 0.5f);
    EXPECT_EQ(zone().walls.size(), 6u);
    EXPECT_TRUE(sameBox(paddle(), startingPaddle()));
    EXPECT_TRUE(ball().stuck);
    EXPECT_FLOAT_EQ(ball().x, 3.5f);
    EXPECT_FLOAT_EQ(ball().y, 0.2f);
    EXPECT_TRUE(zone().autoPaddle);
    EXPECT_TRUE(sameBricks(zone().savedBricks, built));
}
