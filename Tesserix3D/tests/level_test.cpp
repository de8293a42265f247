#include "level.h"
#include "c_rand.h"

#include "fixture.h"

#include <cmath>
#include <cstdlib>
#include <string>

class Level : public FreshGame {
protected:
    /// A zone of other extents, for the generator to read.
    GameZone& zoneOf(float width, float height, float depth)
    {
        other = std::make_unique<GameZone>(0.05f, 0.5f, 0.15f, 0.5f, width, height, depth);
        other->paddle.release();  // the fixture's zone owns the paddle
        return *other;
    }

    std::unique_ptr<GameZone> other;
};

TEST_F(Level, LevelsComeOutTheSameOnEveryRun)
{
    // Two runs of a fresh game, each asking for two new levels.
    const auto run = [this] {
        TearDown();
        SetUp();
        std::vector<std::vector<Brick>> levels{zone().bricks};
        for (int i = 0; i < 2; ++i) {
            newLevel();
            levels.push_back(zone().bricks);
        }
        return levels;
    };
    const auto first = run();
    const auto second = run();
    for (std::size_t level = 0; level < first.size(); ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        ASSERT_FALSE(first[level].empty());
        ASSERT_EQ(first[level].size(), second[level].size());
        for (std::size_t i = 0; i < first[level].size(); ++i) {
            EXPECT_EQ(first[level][i].x, second[level][i].x);
            EXPECT_EQ(first[level][i].y, second[level][i].y);
            EXPECT_EQ(first[level][i].z, second[level][i].z);
        }
    }
    EXPECT_NE(first[0][0].x + first[0][0].y + first[0][0].z,
              first[1][0].x + first[1][0].y + first[1][0].z);
}

TEST_F(Level, DrawsPickTheColumnThenTheLevelThenTheLayer)
{
    // The game's grid: 12 columns; 33 rows of which the lowest 13.2 are skipped, leaving 19;
    // 12 layers. The zone was built from the unseeded start, so its first brick is this one, of
    // each C library's generator.
    const Brick& first = zone().bricks.front();
    EXPECT_EQ(first.x, static_cast<float>(randAfter(0) % 12) * 0.5f);
    EXPECT_EQ(first.y, static_cast<float>(randAfter(1) % 19) * 0.15f + 13.2f * 0.15f);
    EXPECT_EQ(first.z, -static_cast<float>(randAfter(2) % 12) * 0.5f);
    EXPECT_EQ(first.x, pinned<float>({.glibc = 3.5f, .windows = 2.5f}));
    EXPECT_FLOAT_EQ(first.y, pinned<float>({.glibc = 4.23f, .windows = 4.68f}));
    EXPECT_EQ(first.z, pinned<float>({.glibc = -4.5f, .windows = -5}));
    EXPECT_EQ(zone().bricks.size(), 30u);
}

TEST_F(Level, BricksLieOnGridCellsInsideTheZoneAndNeverTouch)
{
    for (int level = 0; level < 20; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const std::vector<Brick> bricks = generateBricks(zone(), 30, 0.5f, 0.15f, 0.5f);
        ASSERT_FALSE(bricks.empty());
        EXPECT_LE(bricks.size(), 30u);
        for (std::size_t i = 0; i < bricks.size(); ++i) {
            const Brick& b = bricks[i];
            EXPECT_GE(b.x, 0);
            EXPECT_LE(b.x, 5.5f);
            // 19 levels of tops from 13.2 * 0.15 upwards.
            EXPECT_GE(b.y, 1.98f - 1e-5f);
            EXPECT_LE(b.y, 4.68f + 1e-5f);
            EXPECT_NEAR(std::remainder(b.y - 1.98f, 0.15f), 0, 1e-4f);
            EXPECT_GE(b.z, -5.5f);
            EXPECT_LE(b.z, 0);
            EXPECT_FLOAT_EQ(b.x / 0.5f, std::round(b.x / 0.5f));
            EXPECT_FLOAT_EQ(b.z / 0.5f, std::round(b.z / 0.5f));
            EXPECT_FLOAT_EQ(b.sizeX, 0.5f);
            EXPECT_FLOAT_EQ(b.sizeY, 0.15f);
            EXPECT_FLOAT_EQ(b.sizeZ, 0.5f);
            EXPECT_EQ(b.speed, 0);
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(overlaps(b, bricks[j])) << "bricks " << j << " and " << i;
        }
    }
}

TEST_F(Level, EachAttemptDrawsThreeValuesUpToTwiceTheWantedPlusOne)
{
    struct Case {
        std::string name;
        float width, height, depth;
        int wanted;
        std::size_t bricks;
        int draws;
    };
    // Height 2.2 holds one level of bricks (rows 14, skip 12.7); depth 0.5 one layer.
    const Case cases[] = {
        // The first candidate always fits.
        {"one brick wanted", 6, 2.2f, 0.5f, 1, 1, 3},
        // One cell on every axis: after the first brick every candidate lands on it.
        {"attempts run out", 0.5f, 2.2f, 0.5f, 3, 1, 3 * 7},
        // Two columns whose bricks would share a face: only one can stand.
        {"neighbouring columns touch", 1, 2.2f, 0.5f, 2, 1, 3 * 5},
        // Two layers: bricks one behind the other share a face too.
        {"neighbouring layers touch", 0.5f, 2.2f, 1, 2, 1, 3 * 5},
        {"nothing wanted", 6, 2.2f, 0.5f, 0, 0, 0},
        {"fewer than nothing wanted", 6, 2.2f, 0.5f, -3, 0, 0},
        {"no column fits", 0.4f, 2.2f, 6, 5, 0, 0},
        {"no layer fits", 6, 2.2f, 0.4f, 5, 0, 0},
        // Rows 10, skip 13.3: the band of levels would start above the ceiling.
        {"too low for one level", 6, 1.5f, 6, 30, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameZone& small = zoneOf(c.width, c.height, c.depth);
        std::srand(1);
        const std::vector<Brick> bricks = generateBricks(small, c.wanted, 0.5f, 0.15f, 0.5f);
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
        GameZone& flat = zoneOf(6, c.height, 6);
        std::srand(1);
        EXPECT_TRUE(generateBricks(flat, 5, c.sizeX, c.sizeY, 0.5f).empty());
        const int next = std::rand();
        EXPECT_EQ(next, randAfter(0));
    }
}
