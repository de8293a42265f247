// The window's identity on an X display, for any window: what identifyWindow writes on the game
// window. Inside the platform layer and its tests only.
#pragma once

#include "desktop.h"

#include <X11/Xlib.h>

namespace platform::x11 {

/// Sets WM_CLASS (`name` as instance and class), _NET_WM_PID and `icon` as _NET_WM_ICON on
/// `window` of `display`, and flushes them to the server.
void identifyWindow(Display* display, Window window, const char* name, const Icon& icon);

}  // namespace platform::x11
