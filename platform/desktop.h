// What only a game's window on the desktop needs: its identity, and held keys that follow the
// window system. Only the programs link it.
#pragma once

namespace platform {

/// A picture of `width` by `height` pixels, top row first, four bytes a pixel: red, green,
/// blue and alpha, not premultiplied.
struct Icon {
    int width, height;
    const unsigned char* rgba;
};

/// Tells the desktop whose the window of the current OpenGL context is, so that docks and task
/// switchers tie it to the game's menu entry: its class and instance (`name`), the process and
/// `icon`. Call it right after the window is created.
void identifyWindow(const char* name, const Icon& icon);

/// Makes keyHeld follow the window system of the current OpenGL context (the game window's):
/// a key released while another window had the focus does not stay held, whatever keyboard
/// layout is in force.
void followWindowSystemKeys();

}  // namespace platform
