// Which window is the game's and what it tells the desktop about itself, as read from the X
// server, and what the game's desktop entry says.
#pragma once

// gtest before Xlib, whose macros None and Bool would break it.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <optional>
#include <string>
#include <vector>

namespace wintest {

/// The first window titled `title` in the tree under `parent`, or 0.
Window findWindowTitled(Display* display, Window parent, const std::string& title);

bool isViewable(Display* display, Window window);

struct WindowIdentity {
    /// WM_CLASS: the instance name and the class name.
    std::string instance, windowClass;
    /// _NET_WM_PID, if set.
    std::optional<long> pid;
    /// The first picture of _NET_WM_ICON, top row first, a pixel a number: 0xAARRGGBB.
    int iconWidth = 0, iconHeight = 0;
    std::vector<unsigned long> icon;

    unsigned long iconAt(int x, int y) const
    {
        return icon[static_cast<size_t>(y * iconWidth + x)];
    }
};

/// What `window` tells the desktop about itself now.
WindowIdentity identityOf(Display* display, Window window);

/// The value of `key` in the desktop entry at `path`, or "" if it has none.
std::string desktopEntryValue(const std::string& path, const std::string& key);

}  // namespace wintest
