#include "level.h"
#include "c_rand.h"

#include "fixture.h"

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>

class Level : public FreshGame {
protected:
    /// A zone of other extents, for the generator to read.
    GameZone& zoneOf(float width, float height, float depth, float extentW)
    {
        other = std::make_unique<GameZone>(0.05f, 0.5f, 0.15f, 0.5f, width, height, depth, extentW);
        other->paddle.release();  // the fixture's zone owns the paddle
        return *other;
    }

    std::unique_ptr<GameZone> other;
};

TEST_F(Level, FirstLevelIsTheSameOnEveryRun)
{
    std::srand(1);
    const std::vector<Brick> first = generateBricks(zone(), 120, 0.5f, 0.15f, 0.5f, 0.5f);
    std::srand(1);
    const std::vector<Brick> again = generateBricks(zone(), 120, 0.5f, 0.15f, 0.5f, 0.5f);
    ASSERT_EQ(first.size(), again.size());
    ASSERT_EQ(first.size(), zone().bricks.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].x, again[i].x);
        EXPECT_EQ(first[i].w, again[i].w);
        EXPECT_EQ(first[i].x, zone().bricks[i].x);
        EXPECT_EQ(first[i].y, zone().bricks[i].y);
    }
}

TEST_F(Level, DrawsPickTheColumnThenTheLevelThenTheLayerThenTheSlot)
{
    // The game's grid: 12 columns; 33 rows of which the lowest 13.2 are skipped, leaving 19;
    // 12 layers and 12 slots on w. The zone was built from the unseeded start, so its first
    // brick is this one, of each C library's generator.
    const Brick& first = zone().bricks.front();
    EXPECT_EQ(first.x, static_cast<float>(randAfter(0) % 12) * 0.5f);
    EXPECT_EQ(first.y, static_cast<float>(randAfter(1) % 19) * 0.15f + 13.2f * 0.15f);
    EXPECT_EQ(first.z, -static_cast<float>(randAfter(2) % 12) * 0.5f);
    EXPECT_EQ(first.w, static_cast<float>(randAfter(3) % 12) * 0.5f);
    EXPECT_EQ(first.x, pinned<float>({.glibc = 3.5f, .windows = 2.5f}));
    EXPECT_FLOAT_EQ(first.y, pinned<float>({.glibc = 4.23f, .windows = 4.68f}));
    EXPECT_EQ(first.z, pinned<float>({.glibc = -4.5f, .windows = -5}));
    EXPECT_EQ(first.w, pinned<float>({.glibc = 3.5f, .windows = 2}));
    EXPECT_EQ(zone().bricks.size(), 120u);
}

TEST_F(Level, FirstLevelReachesEveryCellOnEachAxis)
{
    // Its first and last column, level, layer and slot each hold a brick.
    std::set<float> columns, levels, layers, slots;
    for (const Brick& b : zone().bricks) {
        columns.insert(b.x);
        levels.insert(b.y);
        layers.insert(b.z);
        slots.insert(b.w);
    }
    EXPECT_EQ(columns.size(), 12u);
    EXPECT_EQ(*columns.rbegin(), 5.5f);
    EXPECT_EQ(levels.size(), 19u);
    EXPECT_EQ(layers.size(), 12u);
    EXPECT_EQ(*layers.begin(), -5.5f);
    EXPECT_EQ(slots.size(), 12u);
    EXPECT_EQ(*slots.rbegin(), 5.5f);
}

TEST_F(Level, BricksLieOnGridCellsInsideTheZoneAndNeverTouch)
{
    for (int level = 0; level < 5; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const std::vector<Brick> bricks = generateBricks(zone(), 120, 0.5f, 0.15f, 0.5f, 0.5f);
        ASSERT_FALSE(bricks.empty());
        EXPECT_LE(bricks.size(), 120u);
        for (std::size_t i = 0; i < bricks.size(); ++i) {
            const Brick& b = bricks[i];
            EXPECT_GE(b.x, 0);
            EXPECT_LE(b.x, 5.5f);
            EXPECT_GE(b.y, 1.98f - 1e-5f);
            EXPECT_LE(b.y, 4.68f + 1e-5f);
            EXPECT_GE(b.z, -5.5f);
            EXPECT_LE(b.z, 0);
            EXPECT_GE(b.w, 0);
            EXPECT_LE(b.w, 5.5f);
            EXPECT_FLOAT_EQ(b.x / 0.5f, std::round(b.x / 0.5f));
            EXPECT_FLOAT_EQ(b.sizeY, 0.15f);
            EXPECT_EQ(b.speed, 0);
            for (std::size_t j = 0; j < i; ++j)
                EXPECT_FALSE(overlaps(b, bricks[j])) << "bricks " << j << " and " << i;
        }
    }
}

TEST_F(Level, EachAttemptDrawsFourValuesUpToTwiceTheWantedPlusOne)
{
    struct Case {
        std::string name;
        float width;
        int wanted;
        std::size_t bricks;
        int draws;
    };
    const Case cases[] = {
        // The first candidate always fits.
        {"one brick wanted", 6, 1, 1, 4},
        // One cell per axis: after the first brick every candidate lands on it.
        {"attempts run out", 0.5f, 3, 1, 4 * 7},
        // Two columns whose bricks would share a face: only one can stand.
        {"neighbouring columns touch", 1, 2, 1, 4 * 5},
        {"nothing wanted", 6, 0, 0, 0},
        {"fewer than nothing wanted", 6, -3, 0, 0},
        {"no column fits", 0.4f, 5, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One level of bricks (rows 14, skip 12.7), one layer and one slot.
        GameZone& small = zoneOf(c.width, 2.2f, 0.5f, 0.5f);
        std::srand(1);
        const std::vector<Brick> bricks = generateBricks(small, c.wanted, 0.5f, 0.15f, 0.5f, 0.5f);
        EXPECT_EQ(bricks.size(), c.bricks);
        const int next = std::rand();
        EXPECT_EQ(next, randAfter(c.draws));
    }
}

TEST_F(Level, ZoneTooLowForOneLevelGivesNoBricks)
{
    // Rows 10, skip 13.3: the band of levels would start above the ceiling.
    GameZone& low = zoneOf(6, 1.5f, 6, 6);
    std::srand(1);
    EXPECT_TRUE(generateBricks(low, 120, 0.5f, 0.15f, 0.5f, 0.5f).empty());
    const int next = std::rand();
    EXPECT_EQ(next, randAfter(0));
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
        GameZone& flat = zoneOf(6, c.height, 6, 6);
        std::srand(1);
        EXPECT_TRUE(generateBricks(flat, 5, c.sizeX, c.sizeY, 0.5f, 0.5f).empty());
        const int next = std::rand();
        EXPECT_EQ(next, randAfter(0));
    }
}
