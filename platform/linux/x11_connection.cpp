// The game's connection to the X server beyond what freeglut does with it: the server going
// away or another program destroying the window, and the wait while the window cannot be seen.
#include "desktop.h"

#include <GL/glx.h>
#include <X11/Xlib.h>

#include <csignal>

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

}  // namespace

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
    // Xlib writes to a server that is gone without MSG_NOSIGNAL: the default SIGPIPE would end
    // the game before the handler above could say why. Ignored, the write fails and the
    // handler runs; a frame's output to a reader that went away is then lost like any other.
    std::signal(SIGPIPE, SIG_IGN);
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
