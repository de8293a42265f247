// R and L in every game, told by the frames that a recorder preloaded into the game notes: each
// frame that ends with R or L held ends in a pause of 100 ms, so a held key resets the level or
// rolls a new one about ten times a second rather than once a frame; and R with L inside one
// frame first reset the level, then roll a new one.
#include "games.h"
#include "window_harness.h"

#include <X11/keysym.h>

#include <chrono>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using namespace wintest;

struct LevelKey {
    const char* name;
    KeySym symbol;
};

const LevelKey levelKeys[] = {{"R", XK_r}, {"L", XK_l}};

std::ostream& operator<<(std::ostream& out, const LevelKey& key)
{
    return out << key.name;
}

/// The pause after R, and after L.
constexpr double pauseSeconds = 0.1;

class LevelKeysTest : public DrawingGameTest {
protected:
    explicit LevelKeysTest(const Game& game) : DrawingGameTest(game.program, game.title) {}
};

class HeldLevelKey : public LevelKeysTest,
                     public testing::WithParamInterface<std::tuple<Game, LevelKey>> {
protected:
    HeldLevelKey() : LevelKeysTest(std::get<Game>(GetParam())) {}
};

TEST_P(HeldLevelKey, PausesAfterEveryFrame)
{
    const LevelKey& level = std::get<LevelKey>(GetParam());
    key(level.symbol, true);
    // Frames from a while after the press on, when the game has surely read it: the frame under
    // way at the press, and perhaps the next, end before it does.
    const auto from = Clock::now() + 300ms;
    std::vector<Swap> held;
    // Room for fifteen pauses, and a few frames however slow they are.
    const bool enough = waitUntil([&] {
        held = swapsSince(from);
        return Clock::now() - from >= 1500ms && held.size() >= 4;
    });
    const double seconds = secondsSince(from);
    key(level.symbol, false);
    ASSERT_TRUE(enough) << "with " << level.name << " held the game drew " << held.size()
                        << " frames in " << seconds << " s";
    // The frames counted are a pause apart at least, and one may fall at either end.
    EXPECT_LE(static_cast<double>(held.size()), seconds / pauseSeconds + 2)
        << "with " << level.name << " held the game drew " << held.size() << " frames in "
        << seconds << " s";
}

INSTANTIATE_TEST_SUITE_P(, HeldLevelKey,
                         testing::Combine(testing::ValuesIn(games), testing::ValuesIn(levelKeys)),
                         [](const testing::TestParamInfo<std::tuple<Game, LevelKey>>& param) {
                             return std::string(std::get<Game>(param.param).name) + "_" +
                                    std::get<LevelKey>(param.param).name;
                         });

class LevelKeysInOneFrame : public LevelKeysTest, public testing::WithParamInterface<Game> {
protected:
    LevelKeysInOneFrame() : LevelKeysTest(GetParam()) {}
};

TEST_P(LevelKeysInOneFrame, ResetTheLevelAndThenRollANewOne)
{
    // Nothing moves while the ball waits, so every frame of the first level looks the same.
    const Image first = screenshot();
    tapInOneFrame({XK_r, XK_l});
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(waitUntil([&] { return screenshot().pixels != first.pixels; }))
        << "R and L in one frame left the first level on screen";
    // The level was all that changed: R alone brings back the very first picture.
    tap(XK_r);
    EXPECT_TRUE(waitUntil([&] { return screenshot().pixels == first.pixels; }))
        << "R did not bring back the first picture";
}

INSTANTIATE_TEST_SUITE_P(, LevelKeysInOneFrame, testing::ValuesIn(games), GameName());

}  // namespace
