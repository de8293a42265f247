// The keyboard of a test's X server: key events through XTest, keys found in the group in
// force, and the mapping and the layouts changed while a game runs.
#pragma once

#include "game_process.h"

// gtest before Xlib, whose macros None and Bool would break it.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <string>
#include <vector>

namespace wintest {

class Keyboard {
public:
    /// A keyboard of no display yet, to be assigned one.
    Keyboard() = default;
    /// Drives the keyboard of `display`, which names the server `server` (for setxkbmap).
    Keyboard(Display* display, std::string server) : display(display), server(std::move(server))
    {
    }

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
    /// Presses `symbols` and lets them go while `game` is stopped: its next pass over the
    /// events reads them all, so they fall inside one frame however fast its frames are.
    void tapInOneFrame(const std::vector<KeySym>& symbols, GameProcess& game);

private:
    Display* display = nullptr;
    std::string server;
};

}  // namespace wintest
