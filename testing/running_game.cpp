/*
 * Runs a game on a test's X server and drives it with faked input. start() brings up the server,
 * the display connection, the keyboard and then the game, each needing the ones before it, and
 * stop() takes them down again. Frames are counted by the lines the game writes: framesPass()
 * waits for them, and settle() and hold() build on it. Where no lines can be counted on,
 * screenshots tell whether the game still draws.
 */
#include "running_game.h"

#include <gtest/gtest.h>

#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <sys/wait.h>

#include <optional>

namespace wintest {
namespace {

int ignoreXErrors(Display*, XErrorEvent*)
{
    // A window may go away between listing it and asking its name; that's not our failure.
    return 0;
}

}  // namespace

RunningGame::RunningGame(std::string programPath, std::string windowTitle, long frames,
                         long lines)
    : program(std::move(programPath)),
      title(std::move(windowTitle)),
      readyFrames(frames),
      linesPerFrame(lines)
{
}

void RunningGame::start()
{
    const std::string serverError = server.start();
    ASSERT_EQ(serverError, "");
    display = XOpenDisplay(server.name.c_str());
    ASSERT_NE(display, nullptr) << "cannot open " << server.name;
    // The handler holds for the whole process. Xlib's default one would end the test program on
    // the first protocol error; with this one a failed request shows only in what the call
    // returns.
    XSetErrorHandler(ignoreXErrors);
    int event, error, major, minor;
    ASSERT_TRUE(XTestQueryExtension(display, &event, &error, &major, &minor));
    keyboard = Keyboard(display, server.name);

    // A copy, so that the recorder's settings reach the game without being added to `environment`
    // itself.
    std::vector<std::string> gameEnvironment = environment;
    if (recordSwaps) {
        ASSERT_TRUE(swapRecord.create()) << "no file for the swap recorder";
        for (const std::string& setting : swapRecord.environment())
            gameEnvironment.push_back(setting);
    }
    const std::string gameError =
        game.start(program, server.name, closedOutput, arguments, gameEnvironment, standardOutput);
    ASSERT_EQ(gameError, "");
    // The window is looked up afresh on each pass. With 2 ready frames of 3 lines the game must
    // also have written 6 lines; with 0 ready frames the window alone decides.
    ASSERT_TRUE(waitUntil([&] {
        window = findWindowTitled(display, DefaultRootWindow(display), title);
        return window != 0 && isViewable(display, window) &&
               game.lineCount() >= readyFrames * linesPerFrame;
    })) << "no viewable \"" << title << "\" window with " << readyFrames
        << " frames written; lines so far: " << game.lineCount();

    // A game may show its window before it takes its size, as one started fullscreen does.
    XWindowAttributes attributes;
    // The result is not checked here: if the size never fits, the last one read goes to the
    // assertions below, which print it.
    waitUntil([&] {
        XGetWindowAttributes(display, window, &attributes);
        return attributes.width == expectedWidth && attributes.height == expectedHeight;
    }, 10s);
    width = attributes.width;
    height = attributes.height;
    ASSERT_EQ(width, expectedWidth);
    ASSERT_EQ(height, expectedHeight);

    pointInWindow();
}

void RunningGame::stop()
{
    // The game goes first, while its server still runs, and the connection is closed before the
    // server stops. The null check lets this follow a start() that failed before opening the
    // display.
    game.stop();
    if (display)
        XCloseDisplay(display);
    display = nullptr;
    // The old keyboard holds the display pointer just closed.
    keyboard = Keyboard();
    server.stop();
    swapRecord.remove();
}

void RunningGame::movePointer(int x, int y)
{
    // The coordinates are those of the screen's root window, not of the game's window.
    XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
    XSync(display, False);
}

bool RunningGame::framesPass(long frames, Clock::duration least)
{
    const long target = game.lineCount() + frames * linesPerFrame;
    const auto start = Clock::now();
    return waitUntil([&] { return game.lineCount() >= target && Clock::now() - start >= least; });
}

void RunningGame::settle(long frames, Clock::duration least)
{
    // A fatal failure returns from settle() only; the caller goes on unless it checks for one.
    ASSERT_TRUE(framesPass(frames, least))
        << "the game stopped writing at line " << game.lineCount();
}

double RunningGame::hold(KeySym symbol, Clock::duration least, long frames)
{
    // The clock starts before the press and stops after the release, so the time returned is no
    // shorter than the key was down. The release is sent even if the frames never came, so the key
    // does not stay held for later steps.
    const auto start = Clock::now();
    key(symbol, true);
    const bool held = framesPass(frames, least);
    key(symbol, false);
    const double seconds = secondsSince(start);
    EXPECT_TRUE(held) << "the game wrote under " << frames << " frames in " << seconds << " s";
    return seconds;
}

bool RunningGame::holdUntilPictureChanges(KeySym symbol, const Image& before)
{
    key(symbol, true);
    const bool changed = waitUntil([&] { return screenshot().pixels != before.pixels; });
    key(symbol, false);
    return changed;
}

std::optional<Image> RunningGame::firstFrame(const std::function<bool(const Rgb&)>& isShown)
{
    // Once it shows a frame has been drawn; a game that hangs draws no other.
    Image first;
    // The image returned is the very one that passed the count, not a later capture.
    if (!waitUntil([&] {
            first = screenshot();
            return first.count(isShown) > 20000;
        }))
        return std::nullopt;
    return first;
}

void RunningGame::clickClose()
{
    // This asks the game to close, as a window manager does, and leaves the ending to the game.
    // The protocol's atom goes in the first data word and the timestamp in the second; with an
    // empty event mask the server delivers the message to the client that created the window.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &event);
    XSync(display, False);
}

void RunningGame::expectExitsCleanly(const char* after)
{
    const std::optional<int> status = game.waitForExit();
    ASSERT_TRUE(status) << "the game still runs after " << after;
    EXPECT_EQ(describeStatus(*status), "exit 0") << "after " << after;
}

void RunningGame::expectEscapeEndsTheGame()
{
    key(XK_Escape, true);
    expectExitsCleanly("Escape");
    // Reached even if the game did not exit, since a fatal failure leaves only
    // expectExitsCleanly().
    key(XK_Escape, false);
}

void RunningGame::expectEscapeTapEndsTheGame()
{
    tapInOneFrame({XK_Escape});
    // If the tap could not be sent, stop here rather than wait for an exit that nothing asked for.
    ASSERT_FALSE(testing::Test::HasFatalFailure());
    expectExitsCleanly("a tap of Escape");
}

void RunningGame::expectFramesGoOnAndEscapeEndsTheGame(
    const std::function<bool(const Rgb&)>& isShown)
{
    // The picture from before the press is what the later ones are compared with, so it must be
    // taken first. Escape comes last, as it ends the game.
    const std::optional<Image> first = firstFrame(isShown);
    ASSERT_TRUE(first) << "the first frame never showed";
    EXPECT_TRUE(holdUntilPictureChanges(XK_d, *first)) << "holding d changed nothing on screen";
    expectEscapeEndsTheGame();
}

}  // namespace wintest
