// A game running for real for a test: its own X server, the game process, a display connection
// of the test's, the game's window found and its size, and what a test does with them.
#pragma once

#include "game_process.h"
#include "keyboard.h"
#include "pixels.h"
#include "swap_record.h"
#include "window_identity.h"
#include "x_server.h"

// gtest before Xlib, whose macros None and Bool would break it.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace wintest {

/// A plain object, so that a test can run two games side by side. start() waits until the
/// game's window, titled `title`, is on screen at its expected size (1028 by 768 unless set)
/// and the game has written `readyFrames` frames of `linesPerFrame` lines each; its failures
/// are the test's.
class RunningGame {
public:
    RunningGame(std::string program, std::string title, long readyFrames,
                long linesPerFrame = 1);
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;
    ~RunningGame() { stop(); }

    /// Starts the server and the game; see testing::Test::HasFatalFailure() for whether it did.
    void start();
    void stop();

    void movePointer(int x, int y);
    /// No window manager runs, so keys go to the window under the pointer.
    void pointInWindow() { movePointer(600, 500); }

    void key(KeySym symbol, bool down) { keyboard.key(symbol, down); }
    void keycode(KeyCode code, bool down) { keyboard.keycode(code, down); }
    KeyCode keycodeOf(KeySym symbol) { return keyboard.keycodeOf(symbol); }
    void swapKeys(KeySym a, KeySym b) { keyboard.swapKeys(a, b); }
    void setLayouts(const std::string& layouts) { keyboard.setLayouts(layouts); }
    void lockGroup(int group) { keyboard.lockGroup(group); }
    void tap(KeySym symbol) { keyboard.tap(symbol); }
    /// What a window manager sends when the window's close button is clicked.
    void clickClose();
    void tapInOneFrame(const std::vector<KeySym>& symbols)
    {
        keyboard.tapInOneFrame(symbols, game);
    }

    Image capture(Region r) { return wintest::capture(display, window, r); }
    Image screenshot() { return capture({0, 0, width, height}); }
    /// The image row `fromBottom` pixels up from the window's bottom edge.
    int row(int fromBottom) const { return height - 1 - fromBottom; }

    /// For games that write every frame: waits for `frames` more frames and at least `least`;
    /// false if the game stopped writing.
    bool framesPass(long frames, Clock::duration least = 0ms);
    void settle(long frames = 10, Clock::duration least = 0ms);
    /// Holds a key for at least `least` and at least `frames` frames, so that on a slow machine
    /// a frame is a small part of the hold. Returns an upper bound on how long the server saw
    /// the key down: the time from before the press to after the release.
    double hold(KeySym symbol, Clock::duration least, long frames = 10);

    /// Holds a key until the window's picture differs from `before`; false if it never did.
    /// Tells that frames go on where they cannot be counted by the lines.
    bool holdUntilPictureChanges(KeySym symbol, const Image& before);

    /// Waits until a frame is on screen, known by over 20,000 pixels for which `isShown`
    /// holds; that picture, or nothing if none came within the limit.
    std::optional<Image> firstFrame(const std::function<bool(const Rgb&)>& isShown);

    /// Waits for the game to end by itself and expects exit status 0; `after` says what
    /// should have ended it.
    void expectExitsCleanly(const char* after);

    /// Holds Escape until the game ends and expects exit status 0. Held, so it shows the way
    /// out whatever the frame rate.
    void expectEscapeEndsTheGame();

    /// Taps Escape inside one frame and expects the game to end with status 0: a tap must
    /// count, not only a key still held when the frame ends.
    void expectEscapeTapEndsTheGame();

    /// Waits for the first frame as firstFrame() does; then expects a held d, which
    /// moves the paddle in every game, to change the picture, and Escape to end the game. For a
    /// game whose lines cannot tell that frames go on.
    void expectFramesGoOnAndEscapeEndsTheGame(const std::function<bool(const Rgb&)>& isShown);

    /// The game's buffer swaps noted so far, oldest first; none unless `recordSwaps` was set.
    std::vector<Swap> swaps() const { return swapRecord.swaps(); }
    /// The swaps noted at or after `since`.
    std::vector<Swap> swapsSince(Clock::time_point since) const
    {
        return swapRecord.swapsSince(since);
    }

    /// What the game's window tells the desktop about itself now.
    WindowIdentity identity() { return identityOf(display, window); }

    /// Start the game with its standard output closed; it then writes nothing to count, so
    /// such a game asks for no ready frames. Set before start().
    bool closedOutput = false;
    /// The game's command line after its name. Set before start().
    std::vector<std::string> arguments;
    /// Further settings for the game's environment, as NAME=value, or NAME alone to keep the
    /// test's own NAME out of it. Set before start().
    std::vector<std::string> environment;
    /// Preload a recorder into the game that notes each buffer swap, for swaps() to read. It
    /// counts the frames of a game that writes none, and shows what the picture cannot: when
    /// frames come, and whether they cull. Set before start().
    bool recordSwaps = false;
    /// A descriptor of the test's own to be the game's standard output, such as a pipe it reads
    /// at its own pace or a file; the game's lines then are not counted, so such a game asks
    /// for no ready frames. Set before start(); the test closes it.
    int standardOutput = -1;
    /// The window's size that start() waits for. Set before start().
    int expectedWidth = 1028, expectedHeight = 768;

    Xvfb server;
    GameProcess game;
    Display* display = nullptr;
    Keyboard keyboard;
    Window window = 0;
    int width = 0, height = 0;

private:
    std::string program, title;
    long readyFrames, linesPerFrame;
    SwapRecord swapRecord;
};

}  // namespace wintest
