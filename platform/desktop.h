// What only a game's window on the desktop needs: its identity, held keys that follow the
// window system, fullscreen, the rest while it cannot be seen and its end when the window system
// goes. Only the programs link it.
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

/// Switches the window of the current OpenGL context between covering the whole screen and the
/// size and place it had before. Call it once right after the window is created to start in
/// fullscreen.
void toggleFullscreen();

/// Blocks for about `ms` milliseconds, or less when the window system has news for the window
/// of the current OpenGL context, such as its showing again; a window gone meanwhile is seen
/// here, for endWhenTheWindowIsLost.
void waitForWindowNews(int ms);

/// From now on ends the program with one line on standard error naming what happened, and
/// status 1, as soon as the window system of the current OpenGL context goes away or another
/// program destroys that context's window. `name` is the program's.
void endWhenTheWindowIsLost(const char* name);

}  // namespace platform
