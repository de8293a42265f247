// The key state that the game window's own key events give: which keys are down, and which went
// down since they were last asked about. Each system's side builds keyHeld on it as far as it
// needs to; inside the platform layer only.
#pragma once

namespace platform::keyEvents {

/// The window saw the key of `character` go down or up: letters by their upper case, Ctrl+letter
/// control codes by their letter.
void record(unsigned char character, bool down);

/// Whether the window saw `key` go down and not up since.
bool down(int key);

/// The release of `key` went to another window: up from now on.
void lift(int key);

/// Whether `key` is down, or went down since the previous take of it; forgets that press.
bool take(int key);

/// Forgets every event seen so far.
void clear();

}  // namespace platform::keyEvents
