// The operating-system services the games use: a monotonic tick, a sleep and the key state.
#pragma once

namespace platform {

/// Milliseconds on a monotonic clock; only the difference of two readings means anything.
long long tickMs();

/// Blocks the calling thread for about `ms` milliseconds.
void sleepMs(int ms);

/// Records a key event of the game's own window, with the character that freeglut reports.
void keyEvent(unsigned char key, bool down);

/// True while `key` is held, and once for a press since the previous query of that key.
/// `key` is an upper-case letter or a space; letters count by physical key, so 'a', 'A' and
/// Ctrl+A all hold 'A'.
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

/// Confirms held keys against the X server of the current GLX context (the game window's).
void confirmHeldKeysWithX();

/// Marks the start of a frame; the physical key state is read at most once per frame, and
/// again after each key event.
void newFrame();

/// Forgets every key event seen so far.
void releaseAllKeys();

/// Debugging aids, read from the environment at start-up; without them the games behave as
/// designed.

/// Whether the environment variable `name` is set to anything but "" or "0".
bool environmentFlag(const char* name);

/// A clock that counts frames, so that the same keys make the same motion in every run:
/// from now on each frame (newFrame) advances tickMs() by `frameMs`. With `framesPerKey`
/// above 0 only the `framesPerKey` frames from each key press on advance it, and between
/// them the game holds still. A `frameMs` below 0 goes back to the real clock. The games
/// start with TESSERIX_FRAME_MS and TESSERIX_FRAMES_PER_KEY when the first is set.
void stepClock(int frameMs, int framesPerKey);

}  // namespace platform
