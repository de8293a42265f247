// The real game in a real window: each test starts its own Xvfb and its own game, drives the
// window with XTest key and pointer events, and watches the diagnostic lines and the pixels.
#include "paddle_checks.h"
#include "window_harness.h"

#include <X11/keysym.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

using namespace wintest;

constexpr double keySpeed = 2.5;  // units per second for both paddle keys
/// The game writes three lines a frame.
constexpr size_t frameLines = 3;

/// One frame's diagnostic lines: the right wall beside the ball's faces, and the paddle's z.
struct Frame {
    double wallX, ballRight, wallY, ballUnder, wallZ, ballZ;
    /// Written at the end of the frame, so known once the next frame's first line is out.
    std::optional<double> paddleZ;
};

const std::string number = "(-?[0-9.]+(?:e[-+][0-9]+)?)";
/// A frame's first line, opened by the paddle's z of the frame before, if there was one.
const std::regex xLine("^(?:  " + number + ")?x:" + number + "  " + number + "$");
const std::regex yLine("^y:" + number + "  " + number + "$");
const std::regex zLine("^z:" + number + "  " + number + "$");

/// The frame whose three lines begin at `lines[i]`, if they are all there and well formed.
std::optional<Frame> frameAt(const std::vector<std::string>& lines, size_t i)
{
    std::smatch x, y, z, next;
    if (i + 2 >= lines.size() || !std::regex_match(lines[i], x, xLine) ||
        !std::regex_match(lines[i + 1], y, yLine) || !std::regex_match(lines[i + 2], z, zLine))
        return std::nullopt;
    Frame f{std::stod(x[2]), std::stod(x[3]), std::stod(y[1]),
            std::stod(y[2]), std::stod(z[1]), std::stod(z[2]), std::nullopt};
    if (i + 3 < lines.size() && std::regex_match(lines[i + 3], next, xLine) && next[1].matched)
        f.paddleZ = std::stod(next[1]);
    return f;
}

bool isBlack(const Rgb& p)
{
    return p.r < 80 && p.g < 80 && p.b < 80;
}

bool isWhite(const Rgb& p)
{
    return p.r > 240 && p.g > 240 && p.b > 240;
}

/// The floor's top, dark blue.
bool isFloorBlue(const Rgb& p)
{
    return p.b >= 100 && p.r < 40 && p.g < 40;
}

bool isBrickYellow(const Rgb& p)
{
    return p.r >= 100 && p.g >= 100 && p.b < 60 && std::abs(p.r - p.g) < 30;
}

bool isPaddleRed(const Rgb& p)
{
    return p.r >= 100 && p.g < 40 && p.b < 40;
}

class GameWindow : public FrameWindowTest<Frame> {
protected:
    // Two frames, so the first frame's paddle z is out too.
    GameWindow() : FrameWindowTest(TESSERIX3D_PROGRAM, "Tesserix 3D", 2, frameLines, keySpeed) {}

    /// The latest frame whose paddle z is out as well.
    Frame latest() override
    {
        const std::vector<std::string> lines = game.lines();
        // Frames begin every third line; the last one whose paddle z is out starts at least
        // four lines from the end.
        for (size_t i = lines.size() / frameLines * frameLines; i > 0;) {
            i -= frameLines;
            const std::optional<Frame> f = frameAt(lines, i);
            if (f && f->paddleZ)
                return *f;
        }
        ADD_FAILURE() << "no whole frame in " << lines.size() << " lines; the latest is \""
                      << game.latestLine() << '"';
        return {};
    }

    /// The first frame written that `holds`, if any.
    std::optional<Frame> earliest(const std::function<bool(const Frame&)>& holds)
    {
        const std::vector<std::string> lines = game.lines();
        for (size_t i = 0; i + frameLines <= lines.size(); i += frameLines) {
            const std::optional<Frame> f = frameAt(lines, i);
            if (f && holds(*f))
                return f;
        }
        return std::nullopt;
    }

    /// Taps space and waits until the ball has left the paddle's top; false if it never did.
    bool launch()
    {
        tap(XK_space);
        return waitUntil([&] { return latest().ballUnder > 0.3; });
    }

    /// The first frames' lines, as the fresh game writes them.
    static std::vector<std::string> freshLines()
    {
        return {"x:6  3.6", "y:5.1  0.1", "z:0  -3.5", "  -3x:6  3.6", "y:5.1  0.1", "z:0  -3.5"};
    }

    /// The latest frame's three lines and the paddle z after them.
    std::vector<std::string> latestLines()
    {
        settle(2);
        std::vector<std::string> lines = game.lines();
        while (!lines.empty() && !std::regex_match(lines.back(), zLine))
            lines.pop_back();
        if (lines.size() < 2 * frameLines)
            return lines;
        return std::vector<std::string>(lines.end() - 2 * frameLines, lines.end());
    }
};

/// The paddle's z; not a number, so equal to nothing, when the frame lacks it.
double paddleZ(const Frame& f)
{
    return f.paddleZ.value_or(std::nan(""));
}

/// Each paddle key from the fresh game. The ball's right face starts 3.6 from the left wall's
/// face and stops at 0.6 from it, or at 5.6 against the right wall. Its z starts at -3.5 and
/// stops at -5.5 at the back wall, and at -0.6 at the front wall, which stands inside the zone.
const PaddleKey<Frame> paddleKeys[] = {
    {"ALeft", XK_a, 800ms, &Frame::ballRight, 0.6, -1,
     {&Frame::ballUnder, &Frame::ballZ, paddleZ}},
    {"DRight", XK_d, 400ms, &Frame::ballRight, 5.6, +1,
     {&Frame::ballUnder, &Frame::ballZ, paddleZ}},
    {"WBack", XK_w, 400ms, &Frame::ballZ, -5.5, -1, {&Frame::ballRight, &Frame::ballUnder}},
    {"SFront", XK_s, 400ms, &Frame::ballZ, -0.6, +1, {&Frame::ballRight, &Frame::ballUnder}},
};

class PaddleKeys : public GameWindow, public testing::WithParamInterface<PaddleKey<Frame>> {
protected:
    /// The waiting ball rides on the paddle, its far face 0.5 behind the paddle's near face.
    static void expectBallOnThePaddle(const Frame& f)
    {
        ASSERT_TRUE(f.paddleZ);
        EXPECT_NEAR(f.ballZ, *f.paddleZ - 0.5, 1e-4) << "the ball left the paddle";
    }
};

TEST_P(PaddleKeys, MoveThePaddleAndTheWaitingBall)
{
    expectBallOnThePaddle(expectKeyMoves(GetParam()));
}

TEST_P(PaddleKeys, StopAtTheWall)
{
    const std::optional<Frame> there = expectStopsAtTheWall(GetParam());
    if (there)
        expectBallOnThePaddle(*there);
}

INSTANTIATE_TEST_SUITE_P(, PaddleKeys, testing::ValuesIn(paddleKeys), CaseName());

TEST_F(GameWindow, FirstFramesWriteTheRightWallBesideTheWaitingBall)
{
    const std::vector<std::string> first = game.lines();
    ASSERT_GE(first.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(first.begin(), first.begin() + 6), freshLines());

    // Untouched, nothing moves: the ball waits for space. Every frame keeps to the format.
    settle(30);
    const std::vector<std::string> lines = game.lines();
    for (size_t i = 0; i + frameLines <= lines.size(); i += frameLines) {
        SCOPED_TRACE("line " + std::to_string(i));
        EXPECT_EQ(lines[i], i == 0 ? "x:6  3.6" : "  -3x:6  3.6");
        EXPECT_EQ(lines[i + 1], "y:5.1  0.1");
        EXPECT_EQ(lines[i + 2], "z:0  -3.5");
    }
}

TEST_F(GameWindow, SpaceLaunchesTheBallUpRightAndTowardsTheViewer)
{
    const Frame before = latest();
    ASSERT_TRUE(launch()) << "the ball's underside stayed at " << latest().ballUnder;
    // The first frame in flight, long before the ball can reach a wall and turn, however late
    // this test looks.
    const std::optional<Frame> flying =
        earliest([&](const Frame& f) { return f.ballUnder > before.ballUnder + 1e-3; });
    ASSERT_TRUE(flying);
    const Frame after = *flying;
    // Equal components on the three axes: it has gone as far on x and z as on y.
    EXPECT_NEAR(after.ballRight - before.ballRight, after.ballUnder - before.ballUnder, 1e-3);
    EXPECT_NEAR(after.ballZ - before.ballZ, after.ballUnder - before.ballUnder, 1e-3);
    EXPECT_EQ(after.paddleZ, -3) << "the paddle moved by itself";
}

TEST_F(GameWindow, GSwitchesTheAutomaticPaddleOnAndOff)
{
    expectGSwitchesTheAutomaticPaddle(paddleZ, -3,
                                      [](const Frame& f) { return f.ballUnder > 0.3; });
}

TEST_F(GameWindow, RPutsPaddleAndBallBack)
{
    hold(XK_a, 300ms, 10);
    ASSERT_TRUE(launch()) << "the ball never left the paddle";
    tap(XK_r);
    // Frames after the reset, not the one just after it: a paddle left where it was would
    // only pull the ball back to itself in the next step.
    settle();
    const std::vector<std::string> fresh = freshLines();
    EXPECT_EQ(latestLines(), std::vector<std::string>({fresh[3], fresh[4], fresh[5], fresh[3],
                                                       fresh[4], fresh[5]}));
}

TEST_F(GameWindow, FirstFramesShowFloorBricksPaddleAndHelp)
{
    settle(10);
    const Image shot = screenshot();
    const long blue = shot.count(isFloorBlue);
    const long yellow = shot.count(isBrickYellow);
    const long red = shot.count(isPaddleRed);
    long black = 0, white = 0;
    for (int y = row(30); y <= row(8); ++y)
        for (int x = 20; x < 600; ++x) {
            black += isBlack(shot.at(x, y));
            white += isWhite(shot.at(x, y));
        }
    // A drawn front wall would hide the floor behind grey.
    EXPECT_GT(blue, 20000) << "too little of the floor";
    EXPECT_GT(yellow, 500) << "too few bricks";
    EXPECT_GT(red, 500) << "no paddle";
    EXPECT_GT(black, 500) << "no help line";
    EXPECT_GT(white, 5000) << "no white around the help line";
    if (HasFailure())
        shot.save("/tmp/tesserix3d-first-frame.ppm");
}

TEST_F(GameWindow, FrontOfTheZoneStandsWhereTheCameraShowsIt)
{
    settle(5);
    const Image shot = screenshot();
    expectZoneFrontInPlace(shot);
    if (HasFailure())
        shot.save("/tmp/tesserix3d-zone-front.ppm");
}

TEST_F(GameWindow, LRollsANewLevel)
{
    settle(5);
    const Image before = screenshot();
    tap(XK_l);
    settle(5);
    EXPECT_GT(changedPixels(before, screenshot(), isBrickYellow), 500)
        << "the bricks stayed where they were";
    EXPECT_EQ(latestLines().back(), "z:0  -3.5");
}

}  // namespace
