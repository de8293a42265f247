// The operating-system services the games use: the standard descriptors, the command line,
// the window's identity on the desktop, a monotonic tick, a sleep and the key state.
#pragma once

#include <optional>
#include <string>

namespace platform {

/// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed; call it before anything
/// opens a descriptor, so that the X connection never lands on one of them.
void openStandardDescriptors();

/// What a game's command line asks for.
struct CommandLine {
    enum class Action { play, help, version, unknownOption };
    Action action = Action::play;
    /// --quiet or -q: play without writing the per-frame diagnostics.
    bool quiet = false;
    /// --fullscreen: start with the window covering the screen.
    bool fullscreen = false;
    /// The argument that neither the game nor freeglut takes, for unknownOption, as given.
    std::string unknown;
};

/// Reads the game's own options (--help, -h, --version, --quiet, -q, --fullscreen) and steps
/// over the X options that freeglut takes, with the value of -display and -geometry; the first
/// argument that is none of these decides. Anything else is left to glutInit, which ignores -q.
CommandLine readCommandLine(int argc, const char* const* argv);

/// With `quiet`, nothing written to std::cout from now on reaches standard output, nor is
/// formatted; without, std::cout writes again.
void quietStandardOutput(bool quiet);

/// Answers the command line before any display is opened: the usage text (`about` is the
/// game's own part of it: a line on the game and its keys) or the version on standard output,
/// or an unknown option on standard error, escaped to one line. The status to exit with then,
/// or nothing to play, and then standard output is quiet if the line asked for it.
std::optional<int> answerCommandLine(int argc, const char* const* argv, const char* name,
                                     const char* about);

/// From now on what the game writes to std::cout waits for sendFrameOutput, flushes included.
void holdFrameOutput();

/// Hands what std::cout was given since the last call to standard output in one piece. A pipe
/// or a socket that cannot take it now loses it whole, never part of a line, and the game goes
/// on; a terminal, a file or /dev/null takes it as a blocking write does.
void sendFrameOutput();

/// From now on ends the program with one line on standard error naming what happened, and
/// status 1, as soon as the X server of the current GLX context goes away or the window of
/// that context is destroyed by another program. `name` is the program's.
void endWhenTheWindowIsLost(const char* name);

/// Blocks for about `ms` milliseconds, or less when the X server of the current GLX context
/// has news for the window, such as its showing again; a window gone meanwhile is seen here,
/// for endWhenTheWindowIsLost.
void waitForWindowNews(int ms);

/// Switches the window of the current GLX context between covering the whole screen and the
/// size and place it had before. Call it once right after the window is created to start in
/// fullscreen.
void toggleFullscreen();

/// A picture of `width` by `height` pixels, top row first, four bytes a pixel: red, green,
/// blue and alpha, not premultiplied.
struct Icon {
    int width, height;
    const unsigned char* rgba;
};

/// Tells the desktop whose the window of the current GLX context is, so that docks and task
/// switchers tie it to the game's menu entry: WM_CLASS (`name` as instance and class),
/// _NET_WM_PID and `icon` as _NET_WM_ICON. Call it right after the window is created.
void identifyWindow(const char* name, const Icon& icon);

/// Milliseconds on a monotonic clock; only the difference of two readings means anything.
long long tickMs();

/// Blocks the calling thread for about `ms` milliseconds.
void sleepMs(int ms);

/// Records a key event of the game's own window, with the character that freeglut reports.
void keyEvent(unsigned char key, bool down);

/// True while `key` is held, and once for a press since the previous query of that key.
/// `key` is an upper-case letter, a space or Escape (27); letters count by physical key, so
/// 'a', 'A' and Ctrl+A all hold 'A'.
bool keyHeld(int key);

/// Tells whether a key is physically down right now, so that a key released while another
/// window had the focus does not stay held.
class PhysicalKeys {
public:
    virtual ~PhysicalKeys() = default;
    /// What was read so far may be out of date (a new frame began, or a key event arrived):
    /// read the physical state again when next asked.
    virtual void forget() {}
    /// Whether `key` (as for keyHeld) is down now; true for keys it cannot tell.
    virtual bool isDown(int key) = 0;
};

/// Confirms held keys with `keys` from now on; nullptr trusts the window's events alone.
/// The caller keeps `keys` alive while it is in use.
void confirmHeldKeysWith(PhysicalKeys* keys);

/// Confirms held keys against the X server of the current GLX context (the game window's),
/// under the keyboard mapping in force at each reading, whatever layout or group it shows.
void confirmHeldKeysWithX();

/// Marks the start of a frame; the physical key state is read at most once per frame, and
/// again after each key event.
void newFrame();

/// Forgets every key event seen so far.
void releaseAllKeys();

/// Debugging aids, read from the environment at start-up; without them the games behave as
/// designed.

/// Whether the environment variable `name` is set to 1; set to anything but 1 or 0, it is
/// named on standard error and taken as 0.
bool environmentFlag(const char* name);

/// A clock that counts frames, so that the same keys make the same motion in every run:
/// from now on each frame (newFrame) advances tickMs() by `frameMs`. With `framesPerKey`
/// above 0 only the `framesPerKey` frames from each key press on advance it (a press restarts
/// the count), and between them the game holds still. A `frameMs` below 0 goes back to the
/// real clock. The games start with TESSERIX_FRAME_MS (1 to 1000 ms) and
/// TESSERIX_FRAMES_PER_KEY (1 to 1000000) when the first is set to such a value; a value out
/// of range or not a whole number is named on standard error and ignored, and a frame time
/// below 0 is the real clock.
void stepClock(int frameMs, int framesPerKey);

}  // namespace platform
