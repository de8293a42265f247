// The Windows build of every game under Wine, each run in a private Xvfb: its first frame pixel
// for pixel as the Linux build draws the same level, a held d, the pauses after R and L, the
// ways out (a tap of Escape, the close button) and --quiet.
#include "window_harness.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <signal.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace wintest;

struct Game {
    const char* name;
    /// The Windows program, run as wine's first argument.
    const char* exe;
    /// The Linux build of the same game.
    const char* program;
    const char* title;
    /// The views that v cycles through; 1 for a game without them.
    int views;
};

const Game games[] = {
    {"Tesserix2D", TESSERIX2D_EXE, TESSERIX2D_PROGRAM, "Tesserix 2D", 1},
    {"Tesserix3D", TESSERIX3D_EXE, TESSERIX3D_PROGRAM, "Tesserix 3D", 1},
    {"Tesserix4D", TESSERIX4D_EXE, TESSERIX4D_PROGRAM, "Tesserix 4D", 3},
};

/// The games that write lines every frame, which --quiet silences.
const Game writingGames[] = {games[1], games[2]};

std::ostream& operator<<(std::ostream& out, const Game& game)
{
    return out << game.name;
}

std::string gameName(const testing::TestParamInfo<Game>& info)
{
    return info.param.name;
}

long differingPixels(const Image& a, const Image& b)
{
    if (a.width != b.width || a.height != b.height)
        return static_cast<long>(std::max(a.pixels.size(), b.pixels.size()));
    long count = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        count += a.pixels[i] != b.pixels[i];
    return count;
}

/// The window's picture once a frame is drawn and two reads a while apart agree; nothing moves
/// while the ball waits, so that is a whole frame.
Image stillPicture(RunningGame& running)
{
    Image before, now;
    const bool still = waitUntil([&] {
        before = running.screenshot();
        std::this_thread::sleep_for(250ms);
        now = running.screenshot();
        // Before its first frame the window is one colour.
        const Rgb corner = now.pixels.empty() ? Rgb{} : now.pixels.front();
        return now.pixels == before.pixels &&
               now.count([&](const Rgb& p) { return p != corner; }) > 20000;
    });
    EXPECT_TRUE(still) << "the window never held a drawn picture still";
    return now;
}

/// Taps v and waits for the picture to leave `before` and hold still again.
Image nextView(RunningGame& running, const Image& before)
{
    running.tap(XK_v);
    EXPECT_TRUE(waitUntil([&] { return running.screenshot().pixels != before.pixels; }))
        << "v left the view as it was";
    return stillPicture(running);
}

/// The Windows program under Wine. Wine's own process (start.exe) starts the game as another
/// and ends with its status; the game's process id is the one that its window gives.
class WindowsGame : public GameWindowTest, public testing::WithParamInterface<Game> {
protected:
    WindowsGame() : GameWindowTest(TESSERIX_WINE, GetParam().title, 0)
    {
        arguments = {GetParam().exe};
    }

    void SetUp() override
    {
        GameWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        first = stillPicture(*this);
    }

    /// The game's own process, as Wine's driver names it on the window.
    std::optional<pid_t> gameProcess()
    {
        std::optional<long> pid;
        waitUntil([&] { return (pid = identity().pid).has_value(); });
        if (!pid)
            return std::nullopt;
        return static_cast<pid_t>(*pid);
    }

    /// Presses `symbol` and lets it go while the game's process is stopped, so that both fall
    /// inside one of its frames.
    void tapInOneFrame(KeySym symbol)
    {
        const std::optional<pid_t> pid = gameProcess();
        ASSERT_TRUE(pid) << "the window names no process";
        const KeyCode code = keycodeOf(symbol);
        ASSERT_NE(code, 0);
        ASSERT_EQ(kill(*pid, SIGSTOP), 0);
        XTestFakeKeyEvent(display, code, True, CurrentTime);
        XTestFakeKeyEvent(display, code, False, CurrentTime);
        XSync(display, False);
        ASSERT_EQ(kill(*pid, SIGCONT), 0);
    }

    /// The window's pixels as the server holds them: quicker to read than screenshot(), so
    /// that polling can tell frames apart that come much faster than the pauses allow.
    std::string rawPicture()
    {
        XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(width),
                                  static_cast<unsigned>(height), AllPlanes, ZPixmap);
        if (!image)
            return {};
        std::string bytes(image->data, static_cast<size_t>(image->bytes_per_line) *
                                           static_cast<size_t>(image->height));
        XDestroyImage(image);
        return bytes;
    }

    /// Holds `symbols` for `span`, and on a slow machine until the picture changed `least`
    /// times (within the wait limit), polling it meanwhile; how often it changed. Each change
    /// is a frame at least, so a frame rate above the pauses' shows.
    int changesWhileHeld(const std::vector<KeySym>& symbols, Clock::duration span, int least)
    {
        std::string before = rawPicture();
        for (KeySym s : symbols)
            key(s, true);
        int changes = 0;
        const auto start = Clock::now();
        while ((Clock::now() - start < span || changes < least) &&
               Clock::now() - start < waitLimit) {
            std::string now = rawPicture();
            changes += now != before;
            before = std::move(now);
        }
        for (KeySym s : symbols)
            key(s, false);
        return changes;
    }

    /// The picture before any key, once it held still.
    Image first;
};

TEST_P(WindowsGame, FirstFrameIsTheLinuxBuildsOfTheSameLevel)
{
    // The Linux build on a server of its own, rolling its levels with the Windows C library's
    // rand, which a module preloaded into it provides.
    RunningGame onLinux(GetParam().program, GetParam().title, 0);
    onLinux.environment = {std::string("LD_PRELOAD=") + TESSERIX_WINDOWS_RAND};
    onLinux.start();
    if (!HasFatalFailure()) {
        Image windows = first, reference = stillPicture(onLinux);
        for (int view = 0; view < GetParam().views; ++view) {
            SCOPED_TRACE("view " + std::to_string(view));
            if (view > 0) {
                windows = nextView(*this, windows);
                reference = nextView(onLinux, reference);
            }
            const long differing = differingPixels(windows, reference);
            EXPECT_EQ(differing, 0);
            if (differing) {
                const std::string stem = std::string("/tmp/") + GetParam().name + "-view" +
                                         std::to_string(view);
                windows.save(stem + "-windows.ppm");
                reference.save(stem + "-linux.ppm");
            }
        }
    }
    onLinux.stop();
}

TEST_P(WindowsGame, HeldDMovesThePaddle)
{
    // The ball waits on the paddle, so nothing else moves the picture.
    EXPECT_TRUE(holdUntilPictureChanges(XK_d, first)) << "holding d changed nothing on screen";
}

/// How long a level key is held at least: room for many pauses, and for a frame at either end.
constexpr auto levelKeyHold = 2s;
/// The new levels that a level key held must show, however slow the frames.
constexpr int levelsShown = 4;

TEST_P(WindowsGame, HeldLPausesAfterEveryNewLevel)
{
    // Each frame that ends with L held rolls a level, so every frame is another picture.
    const auto start = Clock::now();
    const int changes = changesWhileHeld({XK_l}, levelKeyHold, levelsShown);
    const double seconds = secondsSince(start);
    EXPECT_GE(changes, levelsShown) << "too few new levels while L was held";
    EXPECT_LE(changes, seconds / 0.1 + 2) << changes << " levels in " << seconds << " s";
}

TEST_P(WindowsGame, HeldRAndLPauseAfterEach)
{
    // R alone would show nothing new; after R and L in one frame the level is new, and the
    // frame ends in both pauses.
    const auto start = Clock::now();
    const int changes = changesWhileHeld({XK_r, XK_l}, levelKeyHold, levelsShown);
    const double seconds = secondsSince(start);
    EXPECT_GE(changes, levelsShown) << "too few new levels while R and L were held";
    EXPECT_LE(changes, seconds / 0.2 + 2) << changes << " levels in " << seconds << " s";
}

TEST_P(WindowsGame, ATapOfEscapeEndsTheGame)
{
    tapInOneFrame(XK_Escape);
    ASSERT_FALSE(HasFatalFailure());
    expectExitsCleanly("a tap of Escape");
}

TEST_P(WindowsGame, TheCloseButtonEndsTheGame)
{
    clickClose();
    expectExitsCleanly("the close button");
}

INSTANTIATE_TEST_SUITE_P(, WindowsGame, testing::ValuesIn(games), gameName);

class QuietWindowsGame : public WindowsGame {
protected:
    QuietWindowsGame() { arguments.push_back("--quiet"); }
};

TEST_P(QuietWindowsGame, PlaysWritingNothing)
{
    EXPECT_TRUE(holdUntilPictureChanges(XK_d, first)) << "holding d changed nothing on screen";
    expectEscapeEndsTheGame();
    // Once the game has ended, everything it wrote has been read.
    const std::string written = game.output();
    EXPECT_TRUE(written.empty()) << written.size() << " bytes written, from \""
                                 << written.substr(0, 80) << '"';
}

INSTANTIATE_TEST_SUITE_P(, QuietWindowsGame,
                         testing::ValuesIn(writingGames), gameName);

}  // namespace
