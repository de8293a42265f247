// The game window on the desktop: the properties by which docks, task switchers and window
// managers tie a window to its program and menu entry, and show its icon; and fullscreen.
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
namespace {

/// Whether the window manager, if one runs, makes windows fullscreen when asked.
bool managerDoesFullscreen(Display* display, Atom fullscreen)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, left = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(display, DefaultRootWindow(display),
                           XInternAtom(display, "_NET_SUPPORTED", False), 0, 1 << 16, False,
                           XA_ATOM, &type, &format, &count, &left, &data) == Success &&
        type == XA_ATOM && format == 32) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count && !found; ++i)
            found = atoms[i] == fullscreen;
    }
    if (data)
        XFree(data);
    return found;
}

/// The window's place and size before it went fullscreen, to go back to.
struct Placement {
    int x, y;
    unsigned width, height;
};

bool isFullscreen = false;
Placement before{};

}  // namespace

void identifyWindow(const char* name, const Icon& icon)
{
    Display* display = glXGetCurrentDisplay();
    // freeglut draws straight into its X window, so the current drawable is the window.
    const Window window = glXGetCurrentDrawable();
    if (display && window)
        x11::identifyWindow(display, window, name, icon);
}

void toggleFullscreen()
{
    Display* display = glXGetCurrentDisplay();
    const Window window = glXGetCurrentDrawable();
    if (!display || !window)
        return;
    isFullscreen = !isFullscreen;
    const Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    const Atom fullscreen = XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False);
    if (managerDoesFullscreen(display, fullscreen)) {
        // The manager hides its frame and panels and later puts the window back itself. It
        // reads the property of a window not yet shown, and is asked for one that is.
        XWindowAttributes attributes;
        XGetWindowAttributes(display, window, &attributes);
        if (attributes.map_state == IsUnmapped) {
            if (isFullscreen)
                XChangeProperty(display, window, state, XA_ATOM, 32, PropModeReplace,
                                reinterpret_cast<const unsigned char*>(&fullscreen), 1);
            else
                XDeleteProperty(display, window, state);
        } else {
            XEvent ask{};
            ask.xclient.type = ClientMessage;
            ask.xclient.window = window;
            ask.xclient.message_type = state;
            ask.xclient.format = 32;
            ask.xclient.data.l[0] = isFullscreen ? 1 : 0;  // _NET_WM_STATE_ADD or _REMOVE
            ask.xclient.data.l[1] = static_cast<long>(fullscreen);
            ask.xclient.data.l[3] = 1;  // asked by an application
            XSendEvent(display, DefaultRootWindow(display), False,
                       SubstructureRedirectMask | SubstructureNotifyMask, &ask);
        }
    } else if (isFullscreen) {
        // No manager to ask: the window itself covers the screen, from its top-left corner.
        XWindowAttributes attributes;
        XGetWindowAttributes(display, window, &attributes);
        Window child;
        XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &before.x,
                              &before.y, &child);
        before.width = static_cast<unsigned>(attributes.width);
        before.height = static_cast<unsigned>(attributes.height);
        XMoveResizeWindow(display, window, 0, 0,
                          static_cast<unsigned>(WidthOfScreen(attributes.screen)),
                          static_cast<unsigned>(HeightOfScreen(attributes.screen)));
    } else {
        XMoveResizeWindow(display, window, before.x, before.y, before.width, before.height);
    }
    XFlush(display);
}

}  // namespace platform
