// The game's window on X beyond what freeglut does for it: the server going away or another
// program destroying the window, the wait while the window cannot be seen, and fullscreen.
#include "platform.h"

#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <poll.h>

#include <cstdio>
#include <cstdlib>

namespace platform {
namespace {

const char* programName = "";
Window gameWindow = 0;
int glxErrorBase = -1;
XErrorHandler previousErrorHandler = nullptr;

[[noreturn]] void endWith(const char* what)
{
    std::fprintf(stderr, "%s: %s\n", programName, what);
    // Nothing is left to do on a display that is gone, and the libraries' exit handlers
    // might still try.
    std::_Exit(1);
}

int onConnectionLost(Display*)
{
    endWith("the X server closed the connection");
}

bool namesAGoneWindow(const XErrorEvent& error)
{
    // GLX's own codes, relative to its first error: GLXBadDrawable and GLXBadWindow.
    const int glx = glxErrorBase >= 0 ? error.error_code - glxErrorBase : -1;
    return error.resourceid == gameWindow &&
           (error.error_code == BadWindow || error.error_code == BadDrawable || glx == 2 ||
            glx == 12);
}

int onError(Display* display, XErrorEvent* error)
{
    if (namesAGoneWindow(*error))
        endWith("the window was destroyed");
    // Any other error is Xlib's to report, as before.
    return previousErrorHandler ? previousErrorHandler(display, error) : 0;
}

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

void endWhenTheWindowIsLost(const char* name)
{
    Display* display = glXGetCurrentDisplay();
    if (!display)
        return;
    programName = name;
    // freeglut draws straight into its X window, so the current drawable is the window.
    gameWindow = glXGetCurrentDrawable();
    int eventBase = 0;
    if (!glXQueryExtension(display, &glxErrorBase, &eventBase))
        glxErrorBase = -1;
    previousErrorHandler = XSetErrorHandler(onError);
    XSetIOErrorHandler(onConnectionLost);
}

void waitForWindowNews(int ms)
{
    Display* display = glXGetCurrentDisplay();
    if (display) {
        // A window destroyed while hidden meets no drawing that would tell: asking after it
        // does, through the error handler, if it is gone.
        XWindowAttributes attributes;
        XGetWindowAttributes(display, glXGetCurrentDrawable(), &attributes);
        // Events read already would not wake the poll; this also sends what is still to go.
        if (XEventsQueued(display, QueuedAfterFlush) > 0)
            return;
    }
    pollfd connection{display ? ConnectionNumber(display) : -1, POLLIN, 0};
    // A negative descriptor is skipped, so without a display this is a plain sleep.
    poll(&connection, 1, ms);
}

}  // namespace platform
