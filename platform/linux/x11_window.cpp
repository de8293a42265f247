// The game window's identity on the desktop: the properties by which docks, task switchers and
// window managers tie a window to its program and menu entry, and show its icon.
#include "x11_window.h"

#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <unistd.h>

#include <string>
#include <vector>

namespace platform::x11 {

void identifyWindow(Display* display, Window window, const char* name, const Icon& icon)
{
    // The atoms first, as each asks the server: the properties then go out together.
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    const Atom iconAtom = XInternAtom(display, "_NET_WM_ICON", False);

    std::string instance = name, windowClass = name;
    XClassHint hint{instance.data(), windowClass.data()};
    XSetClassHint(display, window, &hint);

    // freeglut has set WM_CLIENT_MACHINE, which names the host the process id belongs to.
    // Properties of format 32 go to Xlib as longs, whatever the size of a long.
    const long pid = getpid();
    XChangeProperty(display, window, pidAtom, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);

    // Width, height, then a pixel a number, 0xAARRGGBB, row by row from the top.
    std::vector<unsigned long> pixels = {static_cast<unsigned long>(icon.width),
                                         static_cast<unsigned long>(icon.height)};
    for (long i = 0; i < long{icon.width} * icon.height; ++i) {
        const auto channel = [&](int c) {
            return static_cast<unsigned long>(icon.rgba[4 * i + c]);
        };
        pixels.push_back(channel(3) << 24 | channel(0) << 16 | channel(1) << 8 | channel(2));
    }
    XChangeProperty(display, window, iconAtom, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(pixels.data()),
                    static_cast<int>(pixels.size()));
    XFlush(display);
}

}  // namespace platform::x11

namespace platform {

void identifyWindow(const char* name, const Icon& icon)
{
    Display* display = glXGetCurrentDisplay();
    // freeglut draws straight into its X window, so the current drawable is the window.
    const Window window = glXGetCurrentDrawable();
    if (display && window)
        x11::identifyWindow(display, window, name, icon);
}

}  // namespace platform
