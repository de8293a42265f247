// The real game in a real window: each test starts its own Xvfb and its own game, drives the
// window with XTest key and pointer events, and watches the diagnostic lines and the pixels.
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

class GameWindow : public GameWindowTest {
protected:
    // Two frames, so the first frame's paddle z is out too.
    GameWindow() : GameWindowTest(TESSERIX3D_PROGRAM, "Tesserix 3D", 2, frameLines) {}

    /// The latest frame whose paddle z is out as well.
    Frame latest()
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

    /// What a hold that began at `since` may add to the exact distance: a frame at either end
    /// may count whole or not at all.
    double frameSlack(Clock::time_point since) const
    {
        return keySpeed * 3 * game.longestGapSince(since) + 0.2;
    }

    /// A paddle key's hold: the frame after it, how long the key was down, and from when.
    struct Held {
        Frame frame;
        double seconds;
        Clock::time_point since;
    };

    /// Holds a paddle key for at least `least` and ten frames, then lets the game settle.
    Held holdPaddleKey(KeySym symbol, Clock::duration least)
    {
        const auto since = Clock::now();
        const double seconds = hold(symbol, least, 10);
        settle();
        return {latest(), seconds, since};
    }

    /// The hold moved the paddle by `moved`: roughly the key speed times the hold, with room for
    /// a frame either side on a slow machine, and no farther than `room`, the way to the wall.
    void expectKeyMotion(double moved, const Held& held, double room, const char* key)
    {
        EXPECT_GT(moved, std::min(0.25 * keySpeed * held.seconds, room - 0.05))
            << "held " << key << " for " << held.seconds << " s";
        EXPECT_LT(moved, keySpeed * held.seconds + frameSlack(held.since))
            << "held " << key << " for " << held.seconds << " s";
        EXPECT_LT(moved, room + 0.03) << "the paddle went into the wall";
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

TEST_F(GameWindow, AAndDMoveThePaddleAndTheWaitingBallAlongX)
{
    const Frame start = latest();
    const Held a = holdPaddleKey(XK_a, 800ms);
    const Frame& left = a.frame;
    // The ball's right face starts 3.6 from the left wall's face; at the wall it is at 0.6.
    expectKeyMotion(start.ballRight - left.ballRight, a, 3, "a");
    // Only x changes.
    EXPECT_EQ(left.ballUnder, start.ballUnder);
    EXPECT_EQ(left.ballZ, start.ballZ);
    EXPECT_EQ(left.paddleZ, start.paddleZ);

    const Held d = holdPaddleKey(XK_d, 400ms);
    expectKeyMotion(d.frame.ballRight - left.ballRight, d, 5.6 - left.ballRight, "d");
}

TEST_F(GameWindow, WAndSMoveThePaddleAndTheWaitingBallAlongZ)
{
    const Frame start = latest();
    const Held w = holdPaddleKey(XK_w, 400ms);
    const Frame& back = w.frame;
    // Away from the viewer, towards the back wall 1 unit behind the paddle's far face.
    expectKeyMotion(start.ballZ - back.ballZ, w, 2, "w");
    ASSERT_TRUE(back.paddleZ);
    EXPECT_NEAR(back.ballZ, *back.paddleZ - 0.5, 1e-4) << "the ball left the paddle";
    EXPECT_EQ(back.ballRight, start.ballRight);
    EXPECT_EQ(back.ballUnder, start.ballUnder);

    const Held s = holdPaddleKey(XK_s, 400ms);
    const Frame& front = s.frame;
    // The front wall stands inside the zone: the paddle's near face stops at z -0.1.
    expectKeyMotion(front.ballZ - back.ballZ, s, -0.6 - back.ballZ, "s");
    ASSERT_TRUE(front.paddleZ);
    EXPECT_NEAR(front.ballZ, *front.paddleZ - 0.5, 1e-4) << "the ball left the paddle";
}

TEST_F(GameWindow, PaddleStopsAtTheWalls)
{
    const auto left = pushToWall(XK_a, [](const Frame& f) { return f.ballRight <= 0.65; });
    ASSERT_TRUE(left) << "holding a never brought the paddle to the left wall";
    EXPECT_NEAR(left->ballRight, 0.6, 0.03);

    const auto front = pushToWall(XK_s, [](const Frame& f) { return f.ballZ >= -0.65; });
    ASSERT_TRUE(front) << "holding s never brought the paddle to the front wall";
    EXPECT_NEAR(front->ballZ, -0.6, 0.03);
    EXPECT_NEAR(front->paddleZ.value_or(0), -0.1, 0.03);

    const auto right = pushToWall(XK_d, [](const Frame& f) { return f.ballRight >= 5.55; });
    ASSERT_TRUE(right) << "holding d never brought the paddle to the right wall";
    EXPECT_NEAR(right->ballRight, 5.6, 0.03);

    const auto back = pushToWall(XK_w, [](const Frame& f) { return f.ballZ <= -5.45; });
    ASSERT_TRUE(back) << "holding w never brought the paddle to the back wall";
    EXPECT_NEAR(back->ballZ, -5.5, 0.03);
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
    // Space stays held, so a ball that comes back to the paddle leaves again at once and the
    // automatic paddle always has a ball in flight to follow.
    key(XK_space, true);
    ASSERT_TRUE(waitUntil([&] { return latest().ballUnder > 0.3; })) << "the ball never left";
    // Off: with no paddle key held the paddle stays put while the ball flies.
    settle(10);
    EXPECT_EQ(latest().paddleZ, -3);

    // On: the paddle follows the ball.
    tap(XK_g);
    EXPECT_TRUE(waitUntil([&] { return std::fabs(latest().paddleZ.value_or(-3) + 3) > 0.05; }))
        << "the paddle did not follow the ball; its z is " << latest().paddleZ.value_or(0);

    // Off again: the paddle stops where it is.
    tap(XK_g);
    settle(5);
    const std::optional<double> stopped = latest().paddleZ;
    settle(20, 300ms);
    EXPECT_EQ(latest().paddleZ, stopped) << "the paddle kept moving";
    key(XK_space, false);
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

TEST_F(GameWindow, LRollsANewLevel)
{
    settle(5);
    const Image before = screenshot();
    tap(XK_l);
    settle(5);
    const Image after = screenshot();
    long changed = 0;
    for (size_t i = 0; i < before.pixels.size(); ++i)
        changed += isBrickYellow(before.pixels[i]) != isBrickYellow(after.pixels[i]);
    EXPECT_GT(changed, 500) << "the bricks stayed where they were";
    EXPECT_EQ(latestLines().back(), "z:0  -3.5");
}

TEST_F(GameWindow, EscapeEndsTheGame)
{
    expectEscapeEndsTheGame();
}

/// The game started with its standard output closed, as `Tesserix3D >&-` does: no lines to
/// count frames by, so the picture tells whether frames go on.
class ClosedOutputWindow : public GameWindowTest {
protected:
    ClosedOutputWindow() : GameWindowTest(TESSERIX3D_PROGRAM, "Tesserix 3D", 0)
    {
        closedOutput = true;
    }
};

TEST_F(ClosedOutputWindow, FramesGoOnAndEscapeEndsTheGame)
{
    // Once the floor is on screen a frame has been drawn; a game that hangs draws no other.
    Image first;
    ASSERT_TRUE(waitUntil([&] {
        first = screenshot();
        return first.count(isFloorBlue) > 20000;
    })) << "the first frame never showed the floor";
    EXPECT_TRUE(holdUntilPictureChanges(XK_d, first)) << "holding d changed nothing on screen";
    expectEscapeEndsTheGame();
}

}  // namespace
