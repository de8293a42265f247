// The Windows side's key state: the design's own GetAsyncKeyState in the game's window, the
// window's key events before it (and in tests, which have no window). Inside the platform layer
// and its tests only.
#pragma once

namespace platform::windows {

/// The virtual-key code that GetAsyncKeyState takes for `key` (as keyHeld takes it: a letter
/// in either case, a space or Escape), or 0 for any other key.
int virtualKey(int key);

/// With `on`, keyHeld asks GetAsyncKeyState from now on and key events only drive the frame
/// clock; without, keyHeld goes by the key events.
void keysFromWindows(bool on);

}  // namespace platform::windows
