// The real game in a real window: each test starts its own Xvfb and its own game, drives the
// window with XTest key and pointer events, and watches the pixels, as the game writes nothing.
#include "paddle_checks.h"
#include "window_harness.h"

#include <X11/keysym.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace wintest;

constexpr double keySpeed = 2.5;  // units per second for the paddle keys

bool isWhite(const Rgb& p)
{
    return p.r > 240 && p.g > 240 && p.b > 240;
}

bool isBlack(const Rgb& p)
{
    return p.r < 40 && p.g < 40 && p.b < 40;
}

bool isBlue(const Rgb& p)
{
    return p.b > 200 && p.r < 40 && p.g < 40;
}

bool isYellow(const Rgb& p)
{
    return p.r > 200 && p.g > 200 && p.b < 40;
}

bool isRed(const Rgb& p)
{
    return p.r > 200 && p.g < 40 && p.b < 40;
}

bool isGreen(const Rgb& p)
{
    return p.g > 200 && p.r < 40 && p.b < 40;
}

/// The paddle's red run along one row, in pixels.
struct Span {
    int left, right;

    bool operator==(const Span&) const = default;
};

struct Point {
    double x, y;
};

class GameWindow : public GameWindowTest {
protected:
    GameWindow() : GameWindowTest(TESSERIX2D_PROGRAM, "Tesserix 2D", 0) {}

    void SetUp() override
    {
        GameWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        screen = {static_cast<double>(width), static_cast<double>(height)};
        // The window is mapped before its first frame is drawn.
        const int x = screen.column(1), y = screen.line(-0.05);
        ASSERT_TRUE(waitUntil([&] { return isBlue(capture({x, y, 1, 1}).at(0, 0)); }))
            << "no frame drawn: the floor never showed";
        start = paddle();
        ASSERT_TRUE(start) << "no paddle on the row it rests on";
    }

    /// The paddle's red along the middle of its height, or nothing if no red is there.
    std::optional<Span> paddle()
    {
        const Image image = capture({0, screen.line(0.05), width, 1});
        std::optional<Span> span;
        for (int x = 0; x < image.width; ++x)
            if (isRed(image.at(x, 0))) {
                if (!span)
                    span = Span{x, x};
                span->right = x;
            }
        return span;
    }

    /// The centre of the green disc, in pixels; nothing while bricks or walls cover it all.
    std::optional<Point> ball()
    {
        const Image image = screenshot();
        double sx = 0, sy = 0;
        long n = 0;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if (isGreen(image.at(x, y))) {
                    sx += x;
                    sy += y;
                    ++n;
                }
        if (n == 0)
            return std::nullopt;
        return Point{sx / static_cast<double>(n), sy / static_cast<double>(n)};
    }

    /// The bricks' yellow inside the zone, pixel by pixel.
    std::vector<bool> brickMask()
    {
        const Image image = capture({0, 0, width, screen.line(1)});
        std::vector<bool> mask;
        for (const Rgb& p : image.pixels)
            mask.push_back(isYellow(p));
        return mask;
    }

    /// Waits until the paddle has held still for `still`; what it shows then.
    std::optional<Span> settledPaddle(Clock::duration still = 500ms)
    {
        std::optional<Span> last = paddle();
        auto since = Clock::now();
        const bool settled = waitUntil([&] {
            const std::optional<Span> now = paddle();
            if (now != last) {
                last = now;
                since = Clock::now();
            }
            return Clock::now() - since >= still;
        });
        EXPECT_TRUE(settled) << "the paddle never held still";
        return last;
    }

    /// Holds a key for at least `least`, watching how often the paddle moves meanwhile: the
    /// hold's longest gap is between the paddle's visible moves, from the press on.
    KeyHold holdWatchingThePaddle(KeySym symbol, Clock::duration least)
    {
        const auto pressed = Clock::now();
        key(symbol, true);
        std::optional<Span> last = paddle();
        auto lastMove = pressed;
        double gap = 0;
        while (Clock::now() - pressed < least) {
            const std::optional<Span> now = paddle();
            if (now != last) {
                gap = std::max(gap, secondsSince(lastMove));
                lastMove = Clock::now();
                last = now;
            }
            std::this_thread::sleep_for(5ms);
        }
        key(symbol, false);
        const double seconds = secondsSince(pressed);
        // The frame that was running at the release may still move the paddle on.
        return {seconds, std::max(gap, secondsSince(lastMove))};
    }

    struct Flight {
        bool travelled;    // the ball went the whole way within the time limit
        bool paddleMoved;  // the paddle showed anywhere else than at the start meanwhile
    };

    /// Watches the ball until it has flown `units` along its path, and the paddle meanwhile.
    Flight watchTheBallFly(double units)
    {
        const std::optional<Span> paddleAtStart = paddle();
        std::optional<Point> last = ball();
        double path = 0;
        bool moved = false;
        const bool travelled = waitUntil([&] {
            moved = moved || paddle() != paddleAtStart;
            const std::optional<Point> now = ball();
            if (now && last)
                path += std::hypot(now->x - last->x, now->y - last->y) / screen.pixelsPerUnit();
            if (now)
                last = now;
            return path >= units;
        });
        return {travelled, moved};
    }

    /// Waits until the ball has visibly moved in `frames` separate frames.
    bool ballMovesInFrames(int frames)
    {
        std::optional<Point> last = ball();
        int seen = 0;
        return waitUntil([&] {
            const std::optional<Point> now = ball();
            if (now && last && (now->x != last->x || now->y != last->y))
                ++seen;
            if (now)
                last = now;
            return seen >= frames;
        });
    }

    double unitsBetween(int fromPixel, int toPixel) const
    {
        return (toPixel - fromPixel) / screen.pixelsPerUnit();
    }

    Projection screen{};
    std::optional<Span> start;
};

TEST_F(GameWindow, FirstFramesShowTheSceneInItsColours)
{
    const Image shot = screenshot();
    struct Sample {
        const char* what;
        double x, y;
        bool (*colour)(const Rgb&);
    };
    const Sample samples[] = {
        {"background", 1, 1, isWhite},
        {"floor, left", 0.5, -0.05, isBlue},
        {"floor, right", 5.5, -0.05, isBlue},
        {"ceiling", 3, 5.05, isBlack},
        {"left wall", -0.05, 2.5, isBlack},
        {"right wall", 6.05, 2.5, isBlack},
        {"paddle", 3.25, 0.05, isRed},
        {"ball resting on the paddle", 3.55, 0.15, isGreen},
    };
    for (const Sample& s : samples) {
        const Rgb& p = shot.at(screen.column(s.x), screen.line(s.y));
        EXPECT_TRUE(s.colour(p)) << s.what << " is " << p.r << ' ' << p.g << ' ' << p.b;
    }

    // Bricks are outlined in black: yellow meets black along their top edges.
    long yellow = 0, outlined = 0;
    for (int y = 1; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x)
            if (isYellow(shot.at(x, y))) {
                ++yellow;
                outlined += isBlack(shot.at(x, y - 1));
            }
    EXPECT_GT(yellow, 5 * 1000) << "too few bricks";
    EXPECT_GT(outlined, 5 * 50) << "bricks without a black outline";
    EXPECT_LT(shot.count(isBlue), 2 * 825 * 14) << "blue beyond the floor";

    // So is the paddle: above its red, before the white, a black edge.
    const int x = screen.column(3.25);
    int y = screen.line(0.05);
    while (y > 0 && isRed(shot.at(x, y)))
        --y;
    EXPECT_TRUE(isBlack(shot.at(x, y))) << "no black edge on the paddle's top";

    EXPECT_EQ(game.output(), "");
    if (HasFailure())
        shot.save("/tmp/tesserix2d-first-frame.ppm");
}

TEST_F(GameWindow, AAndDMoveThePaddleAndTheWaitingBallAlongX)
{
    const std::optional<Point> ballAtStart = ball();
    ASSERT_TRUE(ballAtStart);

    const KeyHold right = holdWatchingThePaddle(XK_d, 400ms);
    const std::optional<Span> there = settledPaddle();
    ASSERT_TRUE(there);
    expectKeyMotion(unitsBetween(start->left, there->left), keySpeed, right, "d");
    EXPECT_NEAR(there->right - there->left, start->right - start->left, 1)
        << "the paddle changed size";
    const std::optional<Point> ballThere = ball();
    ASSERT_TRUE(ballThere);
    EXPECT_NEAR(ballThere->x - ballAtStart->x, there->left - start->left, 2)
        << "the ball did not ride along";
    EXPECT_NEAR(ballThere->y, ballAtStart->y, 1);

    const KeyHold left = holdWatchingThePaddle(XK_a, 400ms);
    const std::optional<Span> back = settledPaddle();
    ASSERT_TRUE(back);
    expectKeyMotion(unitsBetween(back->left, there->left), keySpeed, left, "a");
}

TEST_F(GameWindow, PressingAndReleasingGSwitchesTheAutomaticPaddle)
{
    // Space stays down: the ball goes up again whenever it comes back to the paddle.
    key(XK_space, true);
    const Flight manual = watchTheBallFly(3);
    ASSERT_TRUE(manual.travelled) << "the ball never flew";
    EXPECT_FALSE(manual.paddleMoved) << "the paddle moved with no key and auto mode off";

    tap(XK_g);
    EXPECT_TRUE(waitUntil([&] { return paddle() != start; }))
        << "the paddle did not follow the ball after g";

    tap(XK_g);
    // Frames enough for the release to reach the game and for its last auto move to show.
    ASSERT_TRUE(ballMovesInFrames(3));
    const Flight off = watchTheBallFly(6);
    EXPECT_TRUE(off.travelled) << "the ball stopped flying";
    EXPECT_FALSE(off.paddleMoved) << "the paddle still followed the ball after a second g";
    key(XK_space, false);
}

TEST_F(GameWindow, ReleasingAnotherKeyWhileGIsDownSwitchesTheAutomaticPaddle)
{
    key(XK_space, true);
    key(XK_g, true);
    // Frames enough for the game to see g down, also in the keyboard's own state.
    ASSERT_TRUE(ballMovesInFrames(3));
    // On and off again; the release of g then finds no new press of it. Frames between the
    // taps, as a release and a press of one key at the same instant look like key repeat, and
    // before g goes up, as the game asks for g's state when it handles the release of x.
    tap(XK_x);
    ASSERT_TRUE(ballMovesInFrames(2));
    tap(XK_x);
    ASSERT_TRUE(ballMovesInFrames(3));
    key(XK_g, false);
    ASSERT_TRUE(ballMovesInFrames(3));
    const std::optional<Span> before = paddle();
    const Flight off = watchTheBallFly(4);
    ASSERT_TRUE(off.travelled) << "the ball stopped flying";
    EXPECT_FALSE(off.paddleMoved) << "two releases under g left the automatic paddle on";

    key(XK_g, true);
    ASSERT_TRUE(ballMovesInFrames(3));
    tap(XK_x);
    ASSERT_TRUE(ballMovesInFrames(3));
    key(XK_g, false);
    EXPECT_TRUE(waitUntil([&] { return paddle() != before; }))
        << "a release under g did not switch the automatic paddle on";
    key(XK_space, false);
}

TEST_F(GameWindow, RPutsThePaddleBackAndLRollsANewLevel)
{
    const std::vector<bool> firstLevel = brickMask();
    key(XK_d, true);
    const bool moved = waitUntil([&] { return paddle() != start; });
    key(XK_d, false);
    ASSERT_TRUE(moved) << "d did not move the paddle";
    settledPaddle();

    tap(XK_r);
    EXPECT_TRUE(waitUntil([&] { return paddle() == start; })) << "r left the paddle where it was";

    tap(XK_l);
    EXPECT_TRUE(waitUntil([&] { return brickMask() != firstLevel; }))
        << "l left the bricks as they were";
    tap(XK_r);
    EXPECT_TRUE(waitUntil([&] { return brickMask() == firstLevel; }))
        << "r did not bring back the first level";
    EXPECT_EQ(paddle(), start);
}

}  // namespace
