// The real game in a real window: each test starts its own Xvfb and its own game, drives the
// window with XTest key and pointer events, and watches the console lines and the pixels.
#include "paddle_checks.h"
#include "window_harness.h"

#include <X11/keysym.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace wintest;

constexpr double keySpeed = 2.5;  // units per second for every paddle key

/// One console line: the eight numbers the game prints every frame.
struct Line {
    double ballW, paddleW, ballX, wallX, ballY, wallY, ballZ, wallZ;
};

std::optional<Line> parseLine(const std::string& text)
{
    std::istringstream in(text);
    Line l{};
    if (!(in >> l.ballW >> l.paddleW >> l.ballX >> l.wallX >> l.ballY >> l.wallY >> l.ballZ >>
          l.wallZ))
        return std::nullopt;
    std::string rest;
    if (in >> rest)
        return std::nullopt;
    return l;
}

bool isBlack(const Rgb& p)
{
    return p.r < 80 && p.g < 80 && p.b < 80;
}

bool isWhite(const Rgb& p)
{
    return p.r > 240 && p.g > 240 && p.b > 240;
}

/// The floor's top: blue, whatever the lighting adds, with little red or green.
bool isFloorBlue(const Rgb& p)
{
    return p.b >= 100 && p.r < 60 && p.g < 60;
}

bool isBrickYellow(const Rgb& p)
{
    return p.r >= 120 && p.g >= 120 && p.b < 80 && std::abs(p.r - p.g) < 60;
}

/// Which pixels of a region are black, by column, so glyphs can be cut apart.
struct Mask {
    int width = 0, height = 0;
    std::vector<bool> bits;

    bool operator==(const Mask&) const = default;

    bool at(int x, int y) const { return bits[static_cast<size_t>(y * width + x)]; }

    long count() const { return std::count(bits.begin(), bits.end(), true); }

    bool columnEmpty(int x) const
    {
        for (int y = 0; y < height; ++y)
            if (at(x, y))
                return false;
        return true;
    }

    /// The runs of columns holding black, left to right: one per glyph when glyphs don't touch.
    std::vector<std::pair<int, int>> glyphs() const
    {
        std::vector<std::pair<int, int>> runs;
        for (int x = 0; x < width; ++x) {
            if (columnEmpty(x))
                continue;
            if (!runs.empty() && runs.back().second == x)
                runs.back().second = x + 1;
            else
                runs.emplace_back(x, x + 1);
        }
        return runs;
    }

    /// Whether columns [begin, end) are the same here and in `other`.
    bool sameColumns(const Mask& other, int begin, int end) const
    {
        for (int x = begin; x < end; ++x)
            for (int y = 0; y < height; ++y)
                if (at(x, y) != other.at(x, y))
                    return false;
        return true;
    }

    std::string picture() const
    {
        std::string s;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x)
                s += at(x, y) ? '#' : '.';
            s += '\n';
        }
        return s;
    }
};

class GameWindow : public FrameWindowTest<Line> {
protected:
    GameWindow() : FrameWindowTest(TESSERIX4D_PROGRAM, "Tesserix 4D", 3, 1, keySpeed) {}

    Line latest() override
    {
        const std::string text = game.latestLine();
        const std::optional<Line> line = parseLine(text);
        EXPECT_TRUE(line) << "not eight numbers: \"" << text << '"';
        return line.value_or(Line{});
    }

    /// Around the view label: its baseline is 360 pixels up, the glyphs rise above it. It stops
    /// short of the zone's left wall, which some views draw from about x 100.
    Region labelRegion() const { return {15, row(360) - 25, 81, 36}; }

    /// Pixels around the label that are neither background nor text: the scene reaching in.
    long strayLabelPixels()
    {
        const Image image = capture(labelRegion());
        return std::count_if(image.pixels.begin(), image.pixels.end(),
                             [](const Rgb& p) { return !isWhite(p) && !isBlack(p); });
    }

    Mask labelMask()
    {
        const Image image = capture(labelRegion());
        Mask mask{image.width, image.height, {}};
        for (const Rgb& p : image.pixels)
            mask.bits.push_back(isBlack(p));
        return mask;
    }

    /// The label once two reads some frames apart agree, so a frame half drawn is never used.
    Mask settledLabel()
    {
        Mask previous = labelMask();
        Mask now;
        bool drawing = true;
        const bool still = waitUntil([&] {
            drawing = framesPass(3);
            now = labelMask();
            const bool same = now == previous;
            previous = now;
            return same || !drawing;
        });
        EXPECT_TRUE(drawing) << "the game stopped printing at line " << game.lineCount();
        EXPECT_TRUE(still) << "the label never held still";
        return now;
    }

    /// Taps v and waits for the label to change from `before`; false if it never did.
    bool nextView(const Mask& before, Mask& after)
    {
        tap(XK_v);
        if (!waitUntil([&] { return labelMask() != before; }))
            return false;
        after = settledLabel();
        return true;
    }

};

/// Each paddle key from the fresh game: the paddle starts at x 3 (the ball's x 3.5) and w 3,
/// and the walls stop the ball's x at 0.5 and 5.5 and the paddle's w at 0.1 and 5.
const PaddleKey<Line> paddleKeys[] = {
    {"ALeft", XK_a, 800ms, &Line::ballX, 0.5, -1,
     {&Line::ballW, &Line::paddleW, &Line::ballZ, &Line::ballY}},
    {"DRight", XK_d, 400ms, &Line::ballX, 5.5, +1,
     {&Line::ballW, &Line::paddleW, &Line::ballZ, &Line::ballY}},
    {"EHighW", XK_e, 400ms, &Line::paddleW, 5, +1, {&Line::ballX, &Line::ballZ, &Line::ballY}},
    {"QLowW", XK_q, 400ms, &Line::paddleW, 0.1, -1, {&Line::ballX, &Line::ballZ, &Line::ballY}},
};

class PaddleKeys : public GameWindow, public testing::WithParamInterface<PaddleKey<Line>> {
protected:
    /// The waiting ball rides on the paddle, 0.5 above its w.
    static void expectBallOnThePaddle(const Line& l)
    {
        EXPECT_NEAR(l.ballW, l.paddleW + 0.5, 1e-3) << "the ball left the paddle";
    }
};

TEST_P(PaddleKeys, MoveThePaddleAndTheWaitingBall)
{
    expectBallOnThePaddle(expectKeyMoves(GetParam()));
}

TEST_P(PaddleKeys, StopAtTheWall)
{
    const std::optional<Line> there = expectStopsAtTheWall(GetParam());
    if (there)
        expectBallOnThePaddle(*there);
}

INSTANTIATE_TEST_SUITE_P(, PaddleKeys, testing::ValuesIn(paddleKeys), CaseName());

/// A value of TESSERIX_FRAME_MS that must leave the game on the real clock.
struct FrameTimeCase {
    const char* name;
    const char* value;
};

class BadFrameTime : public GameWindow, public testing::WithParamInterface<FrameTimeCase> {
protected:
    BadFrameTime() { environment = {std::string("TESSERIX_FRAME_MS=") + GetParam().value}; }
};

TEST_P(BadFrameTime, LeavesTheGameOnTheRealClock)
{
    // A clock stopped or running backwards would leave the paddle still, or send it left.
    expectKeyMoves(paddleKeys[1]);
}

INSTANTIATE_TEST_SUITE_P(, BadFrameTime,
                         testing::Values(FrameTimeCase{"NotANumber", "abc"},
                                         FrameTimeCase{"BelowZero", "-1000"}),
                         CaseName());

TEST_F(GameWindow, FreshGameWaitsOnThePaddle)
{
    EXPECT_EQ(game.firstLine(), "3.5   3   3.5   0   0.2   5.1   -3.5   0");
    // Untouched, nothing moves: the ball waits for space.
    settle(30);
    EXPECT_EQ(game.latestLine(), game.firstLine());
}

TEST_F(GameWindow, WAndSMoveTheWaitingBallAlongZ)
{
    const Line start = latest();
    hold(XK_w, 300ms);
    settle();
    const Line one = latest();
    const double first = one.ballZ - start.ballZ;
    EXPECT_GT(std::fabs(first), 0.1) << "w did not move the ball on z";
    EXPECT_EQ(one.ballX, start.ballX);
    EXPECT_EQ(one.ballW, start.ballW);

    hold(XK_s, 300ms);
    settle();
    const double second = latest().ballZ - one.ballZ;
    EXPECT_GT(std::fabs(second), 0.1) << "s did not move the ball on z";
    EXPECT_LT(first * second, 0) << "w and s moved the ball the same way on z";
}

TEST_F(GameWindow, KeyReleasedOutsideTheWindowStopsThePaddle)
{
    key(XK_e, true);
    const bool rising = waitUntil([&] { return latest().paddleW > 3.001; });
    // The release happens over the bare root window, so the game never sees it.
    movePointer(5, 5);
    key(XK_e, false);
    ASSERT_TRUE(rising) << "holding e did not move the paddle";

    settle(10, 200ms);
    const double w1 = latest().paddleW;
    settle(10, 1s);
    const double w2 = latest().paddleW;
    EXPECT_NEAR(w2, w1, 1e-4) << "the paddle kept moving after e was let go";
    EXPECT_LT(w2, 4.9) << "the paddle ran on towards the wall";
}

TEST_F(GameWindow, PaddleKeysFollowASwitchToASecondLayoutDuringPlay)
{
    // A key held first, so that the game reads the keyboard before the change; d, which
    // stays where it is, and away from the wall that a drives to.
    expectKeyMoves(paddleKeys[1]);
    const KeyCode usQ = keycodeOf(XK_q);
    setLayouts("us,fr");
    lockGroup(1);
    // French is AZERTY: a where US has q.
    ASSERT_EQ(keycodeOf(XK_a), usQ) << "the French layout is not in force";
    expectKeyMoves(paddleKeys[0]);
    expectKeyMoves(paddleKeys[3]);
}

TEST_F(GameWindow, PaddleKeysFollowAChangeOfKeyboardMappingDuringPlay)
{
    // A key held first, so that the game reads the keyboard before the change; d, which
    // stays where it is, and away from the wall that a drives to.
    expectKeyMoves(paddleKeys[1]);
    // a and q swap keys, as between QWERTY and AZERTY: what
    // xmodmap -e "keycode 24 = a A" -e "keycode 38 = q Q" does on a US keyboard.
    swapKeys(XK_a, XK_q);
    // On their new keys, a moves the paddle along -x alone and q along -w alone.
    expectKeyMoves(paddleKeys[0]);
    expectKeyMoves(paddleKeys[3]);
}

TEST_F(GameWindow, AKeyHeldWhileTheMappingChangesMovesThePaddleUntilItGoesUp)
{
    const KeyCode a = keycodeOf(XK_a);
    keycode(a, true);
    const bool moving = waitUntil([&] { return latest().ballX < 3.49; });
    if (!moving)
        keycode(a, false);
    ASSERT_TRUE(moving) << "holding a did not move the paddle";
    swapKeys(XK_a, XK_q);
    const double swappedAt = latest().ballX;
    // The key now makes q, but it went down as a and is still down: the paddle goes on, as far
    // as the wall at 0.5 lets it.
    const double further = std::max(0.5, swappedAt - 0.2);
    const bool wentOn = waitUntil([&] { return latest().ballX <= further + 1e-4; });
    // Its release reaches the window as one of q.
    keycode(a, false);
    EXPECT_TRUE(wentOn) << "the paddle stopped at x " << latest().ballX
                        << " when the mapping changed under the held key";

    settle(10, 200ms);
    const double x1 = latest().ballX;
    settle(10, 1s);
    EXPECT_NEAR(latest().ballX, x1, 1e-4) << "the paddle kept moving after the key went up";
    EXPECT_GT(x1, 0.6) << "the paddle ran on towards the wall";
    EXPECT_EQ(latest().paddleW, 3) << "the key moved the paddle along w";
}

TEST_F(GameWindow, SpaceLaunchesTheBall)
{
    EXPECT_EQ(latest().ballY, 0.2);
    key(XK_space, true);
    std::this_thread::sleep_for(150ms);
    key(XK_space, false);
    EXPECT_TRUE(waitUntil([&] { return latest().ballY > 0.3; }))
        << "the ball stayed at y " << latest().ballY;
}

TEST_F(GameWindow, RPutsPaddleAndBallBack)
{
    hold(XK_a, 300ms);
    tap(XK_space);
    ASSERT_TRUE(waitUntil([&] { return latest().ballY > 0.3; })) << "the ball never left";
    tap(XK_r);
    // Frames after the reset, not the one just after it: a paddle left where it was would
    // only pull the ball back to itself in the next step.
    settle();
    EXPECT_EQ(game.latestLine(), game.firstLine());
}

TEST_F(GameWindow, ReleasingVCyclesTheViewLabel)
{
    const Mask xyz = settledLabel();
    ASSERT_GT(xyz.count(), 30) << "no label at the left of the window";
    // The masks compare text only while the scene leaves the label's ground white.
    EXPECT_EQ(strayLabelPixels(), 0);
    Mask wyz, xyw, again;
    ASSERT_TRUE(nextView(xyz, wyz)) << "releasing v left the label as it was";
    EXPECT_EQ(strayLabelPixels(), 0);
    ASSERT_TRUE(nextView(wyz, xyw)) << "the second v left the label as it was";
    EXPECT_EQ(strayLabelPixels(), 0);
    ASSERT_TRUE(nextView(xyw, again)) << "the third v left the label as it was";
    EXPECT_EQ(again, xyz) << "three views on, the label is not XYZ again:\n" << again.picture();
    EXPECT_NE(xyz, wyz);
    EXPECT_NE(wyz, xyw);
    EXPECT_NE(xyz, xyw);

    const auto glyphs = xyz.glyphs();
    ASSERT_EQ(glyphs.size(), 3u) << "XYZ should be three separate glyphs:\n" << xyz.picture();
    ASSERT_EQ(xyw.glyphs().size(), 3u) << xyw.picture();
    ASSERT_EQ(wyz.glyphs().size(), 3u) << wyz.picture();
    const auto [xBegin, xEnd] = glyphs[0];
    const int zBegin = glyphs[2].first;
    EXPECT_TRUE(xyz.sameColumns(xyw, 0, glyphs[1].second))
        << "XYZ and XYW should share X and Y:\n" << xyz.picture() << '\n' << xyw.picture();
    EXPECT_FALSE(xyz.sameColumns(xyw, zBegin, xyz.width))
        << "the last glyph should differ:\n" << xyz.picture() << '\n' << xyw.picture();
    EXPECT_FALSE(xyz.sameColumns(wyz, xBegin, xEnd))
        << "WYZ should begin with another glyph:\n" << xyz.picture() << '\n' << wyz.picture();
}

TEST_F(GameWindow, GSwitchesTheAutomaticPaddleOnAndOff)
{
    // The line shows the paddle's w only. A launch leaves w alone, but the first bounce off a
    // paddle that follows the ball sends the ball along w too, and the paddle after it.
    expectGSwitchesTheAutomaticPaddle(&Line::paddleW, 3,
                                      [](const Line& l) { return l.ballY > 0.3; });
}

TEST_F(GameWindow, LRollsANewLevelAndPutsPaddleAndBallBack)
{
    settle(5);
    const Image fresh = screenshot();
    hold(XK_e, 300ms);
    settle();
    ASSERT_NE(game.latestLine(), game.firstLine()) << "e did not move the paddle";
    tap(XK_l);
    settle(5);
    // Paddle and ball are back where they were in the fresh frame; only the bricks differ.
    EXPECT_GT(changedPixels(fresh, screenshot(), isBrickYellow), 500)
        << "the bricks stayed where they were";
    EXPECT_EQ(game.latestLine(), game.firstLine());
}

TEST_F(GameWindow, FirstFramesShowFloorBricksAndHelp)
{
    settle(10);
    const Image shot = screenshot();
    long blue = 0, yellow = 0;
    for (const Rgb& p : shot.pixels) {
        blue += isFloorBlue(p);
        yellow += isBrickYellow(p);
    }
    long black = 0, white = 0;
    for (int y = row(30); y <= row(8); ++y)
        for (int x = 20; x < 700; ++x) {
            black += isBlack(shot.at(x, y));
            white += isWhite(shot.at(x, y));
        }
    EXPECT_GT(blue, 20000) << "too little of the floor";
    EXPECT_GT(yellow, 500) << "too few bricks";
    EXPECT_GT(black, 500) << "no help line";
    EXPECT_GT(white, 5000) << "no white around the help line";
    if (HasFailure())
        shot.save("/tmp/tesserix4d-first-frame.ppm");
}

TEST_F(GameWindow, FrontOfTheZoneStandsWhereTheCameraShowsIt)
{
    settle(5);
    const Image shot = screenshot();
    expectZoneFrontInPlace(shot);
    if (HasFailure())
        shot.save("/tmp/tesserix4d-zone-front.ppm");
}

}  // namespace
