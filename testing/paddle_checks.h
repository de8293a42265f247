// Checks that the games' window tests share: how far a held key moves the paddle, where a
// wall stops it, the automatic paddle's switch, what a key changed in the picture, and where
// the front of a box-shaped zone stands in it.
#pragma once

#include "window_harness.h"

#include <X11/keysym.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace wintest {

/// A key held down: how long the server saw it down, and the longest gap between two of the
/// game's frames from the press until it was checked.
struct KeyHold {
    double seconds;
    double longestGap;
};

/// What a hold may add to the exact distance at `speed` units per second: a frame at either
/// end may count whole or not at all.
double frameSlack(double speed, const KeyHold& hold);

/// A paddle key held as `hold` moved the paddle by `moved`: roughly `speed` times the hold, with
/// room for a frame either side on a slow machine, and no farther than `room`, the way to the
/// wall (a paddle that reached it may have moved less).
void expectKeyMotion(double moved, double speed, const KeyHold& hold, const char* key,
                     double room = std::numeric_limits<double>::infinity());

/// Pixels where `match` holds in one image and not in the other.
long changedPixels(const Image& before, const Image& after,
                   const std::function<bool(const Rgb&)>& match);

/// The front of the 3D and 4D zones (in 4D's first view) as the camera shows it: at z = 0 the
/// near faces of the left and right walls, the ceiling and the floor, 0.1 thick around x 0..6
/// and y 0..5, make a grey frame, white outside and no grey just inside. Samples each side
/// along its length, a few pixels in from its edges.
void expectZoneFrontInPlace(const Image& shot);

/// A paddle key, as seen through what a game writes each frame: one case of a key table.
template <class Frame>
struct PaddleKey {
    const char* name;  // names the case
    KeySym symbol;
    /// How long a move holds the key, at least.
    Clock::duration least;
    /// What the key moves.
    std::function<double(const Frame&)> reading;
    /// That reading once the paddle touches the wall the key drives it to.
    double wall;
    /// +1 when the key raises the reading, -1 when it lowers it.
    int towards;
    /// What the key leaves as it was.
    std::vector<std::function<double(const Frame&)>> untouched;
};

/// Shows a case by its name in test output.
template <class Frame>
void PrintTo(const PaddleKey<Frame>& key, std::ostream* out)
{
    *out << key.name;
}

/// Names the instances of a table's test after each case's `name`.
struct CaseName {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const
    {
        return info.param.name;
    }
};

/// For a game that writes its state every frame: `Frame` is what a frame's output says.
template <class Frame>
class FrameWindowTest : public GameWindowTest {
protected:
    FrameWindowTest(std::string program, std::string title, long readyFrames, long linesPerFrame,
                    double keySpeed)
        : GameWindowTest(std::move(program), std::move(title), readyFrames, linesPerFrame),
          paddleKeySpeed(keySpeed)
    {
    }

    /// The latest whole frame the game wrote.
    virtual Frame latest() = 0;

    /// Holds the key for its time and checks how far the paddle went and what stayed; the frame
    /// after the move.
    Frame expectKeyMoves(const PaddleKey<Frame>& key)
    {
        const Frame before = latest();
        const auto since = Clock::now();
        const double seconds = hold(key.symbol, key.least, 10);
        settle();
        const Frame after = latest();
        const KeyHold held{seconds, game.longestGapSince(since)};
        const double moved = key.towards * (key.reading(after) - key.reading(before));
        const double room = key.towards * (key.wall - key.reading(before));
        expectKeyMotion(moved, paddleKeySpeed, held, key.name, room);
        for (size_t i = 0; i < key.untouched.size(); ++i)
            EXPECT_EQ(key.untouched[i](after), key.untouched[i](before))
                << "holding " << key.name << " changed reading " << i;
        return after;
    }

    /// Holds the key until the paddle is at its wall and for some frames more, and checks that
    /// it stopped there; the frame then, or nothing if the wall was never reached.
    std::optional<Frame> expectStopsAtTheWall(const PaddleKey<Frame>& key)
    {
        // Within 0.05 of the wall, or past it: a paddle that ran through is caught below.
        const std::optional<Frame> there = pushToWall(key.symbol, [&](const Frame& f) {
            return key.towards * (key.reading(f) - key.wall) >= -0.05;
        });
        EXPECT_TRUE(there) << "holding " << key.name << " never brought the paddle to its wall";
        if (there) {
            EXPECT_NEAR(key.reading(*there), key.wall, 0.03);
        }
        return there;
    }

    /// Holds a key until `reached` says the paddle is at its wall, and for some frames more;
    /// the frame from then, or nothing if the wall was never reached.
    std::optional<Frame> pushToWall(KeySym symbol, const std::function<bool(const Frame&)>& reached)
    {
        key(symbol, true);
        std::optional<Frame> there;
        if (waitUntil([&] { return reached(latest()); })) {
            settle(20);
            there = latest();
        }
        key(symbol, false);
        settle();
        return there;
    }

    /// With space held, so that a ball back on the paddle leaves again at once and the automatic
    /// paddle always has a ball to follow: `paddle` stays at `home` while the ball flies, moves
    /// after a tap of g, and stops after a second. `flying` tells a ball that left the paddle.
    void expectGSwitchesTheAutomaticPaddle(const std::function<double(const Frame&)>& paddle,
                                           double home,
                                           const std::function<bool(const Frame&)>& flying)
    {
        key(XK_space, true);
        ASSERT_TRUE(waitUntil([&] { return flying(latest()); })) << "the ball never left";
        // Off: with no paddle key held the paddle stays put while the ball flies.
        settle(10);
        EXPECT_EQ(paddle(latest()), home);

        // On: the paddle follows the ball.
        tap(XK_g);
        EXPECT_TRUE(waitUntil([&] { return std::fabs(paddle(latest()) - home) > 0.05; }))
            << "the paddle did not follow the ball; it is at " << paddle(latest());

        // Off again: the paddle stops where it is.
        tap(XK_g);
        settle(5);
        const double stopped = paddle(latest());
        settle(20, 300ms);
        EXPECT_EQ(paddle(latest()), stopped) << "the paddle kept moving";
        key(XK_space, false);
    }

    /// Units per second for every paddle key.
    double paddleKeySpeed;
};

}  // namespace wintest
