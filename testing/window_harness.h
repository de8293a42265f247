// Runs a game for real in a real window: a private Xvfb, the game as a child process whose
// standard output is read line by line, XTest key and pointer events, and pixels read back.
#pragma once

#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <sys/types.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <mutex>
#include <numbers>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace wintest {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

/// How long any wait may take. Generous: the game runs under AddressSanitizer on a software
/// renderer, possibly on a busy machine.
constexpr auto waitLimit = 60s;

/// Polls `done` until it holds or `limit` passes; true if it held.
bool waitUntil(const std::function<bool()>& done, Clock::duration limit = waitLimit);

double secondsSince(Clock::time_point start);

/// A private X server: Xvfb picks a free display itself and tells us which through a pipe,
/// so tests running side by side never share one.
class Xvfb {
public:
    Xvfb() = default;
    Xvfb(const Xvfb&) = delete;
    Xvfb& operator=(const Xvfb&) = delete;
    ~Xvfb() { stop(); }

    /// Starts the server; empty on success, else what went wrong.
    std::string start();
    void stop();

    /// The display name, such as ":3", once started.
    std::string name;

private:
    pid_t pid = -1;
};

/// The game as a child process whose stdout a thread drains line by line; the game blocks
/// once the pipe fills, so the reading never pauses.
class GameProcess {
public:
    GameProcess() = default;
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;
    ~GameProcess() { stop(); }

    /// Starts `program` with `arguments` on `display` with a software renderer, and with its
    /// standard output closed if `closedOutput`; `environment` holds further NAME=value
    /// settings, which win over the test's own, and a NAME alone keeps that variable out. Empty
    /// on success.
    std::string start(const std::string& program, const std::string& display,
                      bool closedOutput = false, const std::vector<std::string>& arguments = {},
                      const std::vector<std::string>& environment = {});

    /// The game's process id, while it runs.
    pid_t id() const { return pid; }

    /// Waits up to the limit for the game to end by itself; its wait status, if it did, and
    /// then everything it wrote has been read.
    std::optional<int> waitForExit();

    /// Ends the game if it still runs, and stops reading.
    void stop();

    /// Stops the game where it is, and lets it go on; false if there is no game to signal.
    bool freeze();
    bool thaw();

    long lineCount() const;
    std::string firstLine() const;
    std::string latestLine() const;
    /// Every line so far, oldest first.
    std::vector<std::string> lines() const;
    /// Every byte the game wrote so far, as written.
    std::string output() const;
    /// The longest gap between two lines that arrived after `since`, in seconds.
    double longestGapSince(Clock::time_point since) const;

private:
    void readLines();

    pid_t pid = -1;
    int out = -1;
    std::thread reader;
    mutable std::mutex mutex;
    std::string written;
    std::vector<std::string> all;
    std::vector<Clock::time_point> arrivals;
};

struct Rgb {
    int r, g, b;

    bool operator==(const Rgb&) const = default;
};

/// A copy of some of the window's pixels, top row first.
struct Image {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;

    const Rgb& at(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }

    long count(const std::function<bool(const Rgb&)>& match) const;

    /// Writes a PPM, to look at when a check on the picture fails.
    void save(const std::string& path) const;
};

/// A rectangle of the window, in image coordinates: from the top-left corner, y down.
struct Region {
    int x, y, width, height;
};

/// Where a point of the plane z = 0 shows in the window: every game's camera looks at
/// (3, 2.5, 0) from 5 units in front with a 60 degree field of view.
struct Projection {
    double width, height;

    double pixelsPerUnit() const { return height / 2 / (5 * std::tan(std::numbers::pi / 6)); }
    int column(double x) const { return static_cast<int>(width / 2 + (x - 3) * pixelsPerUnit()); }
    int line(double y) const { return static_cast<int>(height / 2 - (y - 2.5) * pixelsPerUnit()); }
};

/// One buffer swap of the game, as the recorder preloaded into it noted it.
struct Swap {
    Clock::time_point at;
    /// How often the frame it ended switched face culling on.
    int cullingSwitchedOn;
};

/// What a window tells the desktop about whose it is, as read from the X server.
struct WindowIdentity {
    /// WM_CLASS: the instance name and the class name.
    std::string instance, windowClass;
    /// _NET_WM_PID, if set.
    std::optional<long> pid;
    /// The first picture of _NET_WM_ICON, top row first, a pixel a number: 0xAARRGGBB.
    int iconWidth = 0, iconHeight = 0;
    std::vector<unsigned long> icon;

    unsigned long iconAt(int x, int y) const
    {
        return icon[static_cast<size_t>(y * iconWidth + x)];
    }
};

/// The value of `key` in the desktop entry at `path`, or "" if it has none.
std::string desktopEntryValue(const std::string& path, const std::string& key);

/// A fixture that starts a server and a game and waits until the game's window, titled
/// `title`, is on screen at 1028 by 768 and the game has written `readyFrames` frames of
/// `linesPerFrame` lines each.
class GameWindowTest : public testing::Test {
protected:
    GameWindowTest(std::string program, std::string title, long readyFrames,
                   long linesPerFrame = 1);

    void SetUp() override;
    void TearDown() override;

    void movePointer(int x, int y);
    /// No window manager runs, so keys go to the window under the pointer.
    void pointInWindow() { movePointer(600, 500); }

    void key(KeySym symbol, bool down);
    /// A key by its keycode, whatever the mapping makes of it.
    void keycode(KeyCode code, bool down);
    /// The key that makes `symbol` now, in the keyboard's group in force, or 0.
    KeyCode keycodeOf(KeySym symbol);
    /// Swaps the keys that make `a` and `b` in the keyboard mapping, as xmodmap would, while
    /// the game runs; key() then finds each on its new key.
    void swapKeys(KeySym a, KeySym b);
    /// Loads a keymap of the given layouts (such as "us,fr"), one group each, with setxkbmap,
    /// while the game runs.
    void setLayouts(const std::string& layouts);
    /// Locks the keyboard in group `group`, 0 for the first layout, as a layout switcher does.
    void lockGroup(int group);
    /// A press long enough to span a frame, so the game cannot miss it.
    void tap(KeySym symbol);
    /// Presses `symbols` and lets them go while the game is stopped: its next pass over the
    /// events reads them all, so they fall inside one frame however fast its frames are.
    void tapInOneFrame(const std::vector<KeySym>& symbols);

    Image capture(Region r);
    Image screenshot() { return capture({0, 0, width, height}); }
    /// The image row `fromBottom` pixels up from the window's bottom edge.
    int row(int fromBottom) const { return height - 1 - fromBottom; }

    /// For games that write every frame: waits for `frames` more frames and at least `least`;
    /// false if the game stopped writing.
    bool framesPass(long frames, Clock::duration least = 0ms);
    void settle(long frames = 10, Clock::duration least = 0ms);
    /// Holds a key for at least `least` and at least `frames` frames, so that on a slow machine
    /// a frame is a small part of the hold; at most how long the server saw it down.
    double hold(KeySym symbol, Clock::duration least, long frames = 10);

    /// Holds a key until the window's picture differs from `before`; false if it never did.
    /// Tells that frames go on where they cannot be counted by the lines.
    bool holdUntilPictureChanges(KeySym symbol, const Image& before);

    /// Holds Escape until the game ends and expects exit status 0. Held, so it shows the way
    /// out whatever the frame rate.
    void expectEscapeEndsTheGame();

    /// Taps Escape inside one frame and expects the game to end with status 0: a tap must
    /// count, not only a key still held when the frame ends.
    void expectEscapeTapEndsTheGame();

    /// The game's buffer swaps noted so far, oldest first; none unless `recordSwaps` was set.
    std::vector<Swap> swaps() const;
    /// The swaps noted at or after `since`.
    std::vector<Swap> swapsSince(Clock::time_point since) const;

    /// Waits for the first frame, known by the floor, `isFloor`, on screen; then expects a held
    /// d, which moves the paddle in every game, to change the picture, and Escape to end the
    /// game. For a game whose lines cannot tell that frames go on.
    void expectFramesGoOnAndEscapeEndsTheGame(const std::function<bool(const Rgb&)>& isFloor);

    /// What the game's window tells the desktop about itself now.
    WindowIdentity identity();

    Xvfb server;
    GameProcess game;
    Display* display = nullptr;
    Window window = 0;
    int width = 0, height = 0;
    /// Start the game with its standard output closed; it then writes nothing to count, so
    /// such a test asks for no ready frames. Set before SetUp.
    bool closedOutput = false;
    /// The game's command line after its name. Set before SetUp.
    std::vector<std::string> arguments;
    /// Further settings for the game's environment, as NAME=value, or NAME alone to keep the
    /// test's own NAME out of it. Set before SetUp.
    std::vector<std::string> environment;
    /// Preload a recorder into the game that notes each buffer swap, for swaps() to read. It
    /// counts the frames of a game that writes none, and shows what the picture cannot: when
    /// frames come, and whether they cull. Set before SetUp.
    bool recordSwaps = false;

    /// Waits for the game to end by itself and expects exit status 0; `after` says what
    /// should have ended it.
    void expectExitsCleanly(const char* after);

private:
    Window findWindow(Window parent);
    bool isViewable();

    std::string program, title;
    long readyFrames, linesPerFrame;
    /// Where the recorder writes, when there is one.
    std::string swapRecord;
};

/// The game started with its standard output closed, as `Tesserix3D >&-` does: no lines to
/// count frames by, so the picture tells whether frames go on.
class ClosedOutputTest : public GameWindowTest {
protected:
    ClosedOutputTest(std::string program, std::string title);
};

/// The game started as its desktop entry starts it, from a menu or a dock: with the arguments
/// of the entry's Exec line. It then writes nothing, so frames are told by the picture.
class MenuLaunchTest : public GameWindowTest {
protected:
    /// `desktopEntry` is the path of the game's entry.
    MenuLaunchTest(std::string program, std::string title, std::string desktopEntry);

    /// Expects the window to tell the desktop that it is the entry's: WM_CLASS with the
    /// program's name as instance and the entry's StartupWMClass as class, the game's process
    /// id, and an icon of 128 by 128 pixels, transparent at the corner (0, 0) and of the colour
    /// `opaque` (0xRRGGBB, within a few steps a channel) at `(x, y)`.
    void expectTheEntrysWindow(int x, int y, unsigned long opaque);

    /// Expects frames to go on, as for expectFramesGoOnAndEscapeEndsTheGame, and nothing on
    /// standard output from start to end.
    void expectPlayWritingNothing(const std::function<bool(const Rgb&)>& isFloor);

    /// The program's name: the window's title without its blank, as "Tesserix4D".
    std::string name;
    std::string desktopEntry;
};

}  // namespace wintest
