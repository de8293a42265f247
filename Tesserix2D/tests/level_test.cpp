#include "level.h"

#include "fixture.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

class Level : public FreshGame {
protected:
    /// A zone of other extents, for the generator to read.
    GameZone& zoneOf(float width, float height)
    {
        other = std::make_unique<GameZone>(0.05f, 0.5f, 0.15f, width, height);
        other->paddle.release();  // the fixture's zone owns the paddle
        return *other;
    }

    std::unique_ptr<GameZone> other;
};

TEST_F(Level, FirstLevelIsTheSameOnEveryRun)
{
    std::srand(1);
    const std::vector<Brick> first = generateBricks(zone(), 15, 0.5f, 0.15f);
    std::srand(1);
    const std::vector<Brick> again = generateBricks(zone(), 15, 0.5f, 0.15f);
    ASSERT_EQ(first.size(), again.size());
    ASSERT_EQ(first.size(), zone().bricks.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].x, again[i].x);
        EXPECT_EQ(first[i].y, again[i].y);
        EXPECT_EQ(first[i].x, zone().bricks[i].x);
        EXPECT_EQ(first[i].y, zone().bricks[i].y);
    }
}

TEST_F(Level, FirstDrawPicksTheColumnAndSecondTheLevel)
{
    // The game's grid: 12 columns; 33 rows of which the lowest 13.2 are skipped, leaving 19.
    std::srand(1);
    const std::vector<Brick> bricks = generateBricks(zone(), 1, 0.5f, 0.15f);
    ASSERT_EQ(bricks.size(), 1u);
    EXPECT_EQ(bricks[0].x, static_cast<float>(randAfter(0) % 12) * 0.5f);
    EXPECT_EQ(bricks[0].y, static_cast<float>(randAfter(1) % 19) * 0.15f + 13.2f * 0.15f);
}

TEST_F(Level, BricksLieOnGridCellsInsideTheZoneAndNeverTouch)
{
    for (int level = 0; level < 20; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const std::vector<Brick> bricks = generateBricks(zone(), 15, 0.5f, 0.15f);
        ASSERT_FALSE(bricks.empty());
        EXPECT_LE(bricks.size(), 15u);
        for (std::size_t i = 0; i < bricks.size(); ++i) {
            const Brick& b = bricks[i];
            EXPECT_GE(b.x, 0);
            EXPECT_LE(b.x, 5.5f);
            EXPECT_GE(b.y, 1.98f - 1e-5f);
            EXPECT_LE(b.y, 4.68f + 1e-5f);
            EXPECT_FLOAT_EQ(b.x / 0.5f, std::round(b.x / 0.5f));
            EXPECT_NEAR((b.y - 1.98f) / 0.15f, std::round((b.y - 1.98f) / 0.15f), 1e-3f);
            EXPECT_EQ(b.sizeX, 0.5f);
            EXPECT_EQ(b.sizeY, 0.15f);
            EXPECT_EQ(b.speed, 0);
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(overlaps(b, bricks[j])) << "bricks " << j << " and " << i;
        }
    }
}

TEST_F(Level, EachAttemptDrawsTwoValuesUpToTwiceTheWantedPlusOne)
{
    struct Case {
        std::string name;
        float width, height;
        int wanted;
        std::size_t bricks;
        int draws;
    };
    // A height of 2.2 leaves one level of bricks (rows 14, skip 12.7).
    const Case cases[] = {
        // The first candidate always fits.
        {"one brick wanted", 6, 5, 1, 1, 2},
        // One cell: after the first brick every candidate lands on it.
        {"attempts run out", 0.5f, 2.2f, 3, 1, 2 * 7},
        // Two columns whose bricks would share an edge: only one can stand.
        {"neighbouring columns touch", 1, 2.2f, 2, 1, 2 * 5},
        {"nothing wanted", 6, 5, 0, 0, 0},
        {"fewer than nothing wanted", 6, 5, -3, 0, 0},
        {"no column fits", 0.4f, 5, 5, 0, 0},
        // Rows 10, skip 13.3: the band of levels would start above the ceiling.
        {"zone too low for one level", 6, 1.5f, 5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameZone& small = zoneOf(c.width, c.height);
        std::srand(1);
        const std::vector<Brick> bricks = generateBricks(small, c.wanted, 0.5f, 0.15f);
        EXPECT_EQ(bricks.size(), c.bricks);
        const int next = std::rand();
        EXPECT_EQ(next, randAfter(c.draws));
    }
}

TEST_F(Level, SizesOfZeroGiveNoBricksAndDrawNothing)
{
    struct Case {
        std::string name;
        float height, sizeX, sizeY;
    };
    // Each leaves a quotient that is no count of cells: 0 over 0, or a number over 0.
    const Case cases[] = {
        {"zone of no height", 0, 0.5f, 0.15f},
        {"bricks of no width", 5, 0, 0.15f},
        {"bricks of no height", 5, 0.5f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameZone& flat = zoneOf(6, c.height);
        std::srand(1);
        EXPECT_TRUE(generateBricks(flat, 5, c.sizeX, c.sizeY).empty());
        const int next = std::rand();
        EXPECT_EQ(next, randAfter(0));
    }
}
