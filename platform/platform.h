// What game code asks of the operating system: a monotonic tick, a sleep, the key state and
// the frame mark. Nothing else of the system reaches the games.
#pragma once

namespace platform {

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

/// Marks the start of a frame: the physical key state is read at most once per frame, and
/// again after each key event.
void newFrame();

}  // namespace platform
