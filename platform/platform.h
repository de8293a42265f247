// What game code asks of the operating system: a monotonic tick, a sleep, the key state and the
// frame mark; nothing else of the system reaches the games. A key is named by its upper-case
// letter (by physical key: 'a', 'A' and Ctrl+A all hold 'A'), a space or Escape (27).
#pragma once

namespace platform {

/// Milliseconds on a monotonic clock; only the difference of two readings means anything.
long long tickMs();

/// Blocks the calling thread for about `ms` milliseconds.
void sleepMs(int ms);

/// Records a key event of the game's own window, with the character that freeglut reports.
void keyEvent(unsigned char key, bool down);

/// True while `key` is held, and once for a press since the previous query of that key.
bool keyHeld(int key);

/// Marks a frame's start: the physical keys are read at most once a frame and key event.
void newFrame();

}  // namespace platform
