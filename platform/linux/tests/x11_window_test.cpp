// The harness first: its gtest must come before Xlib's macros (None, Bool).
#include "window_harness.h"
#include "x11_window.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <dlfcn.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

/// The values of each format-32 property handed to Xlib, read as Xlib reads them.
std::vector<std::vector<long>> format32Values;

}  // namespace

/// Stands between the code under test and Xlib: for format 32, Xlib reads the data as an array
/// of `long`, so this reads it so too, where the sanitizers see a read past what the caller
/// gave; then Xlib's own call.
extern "C" int XChangeProperty(Display* display, Window window, Atom property, Atom type,
                               int format, int mode, const unsigned char* data, int elements)
{
    if (format == 32) {
        const auto* values = reinterpret_cast<const long*>(data);
        format32Values.emplace_back(values, values + elements);
    }
    using Call = int (*)(Display*, Window, Atom, Atom, int, int, const unsigned char*, int);
    static const auto xlib = reinterpret_cast<Call>(dlsym(RTLD_NEXT, "XChangeProperty"));
    return xlib(display, window, property, type, format, mode, data, elements);
}

namespace {

/// A property of `window` as another client reads it: its type, format and items, the
/// format-32 items as Xlib gives them, in longs.
struct Property {
    Atom type = None;
    int format = 0;
    std::vector<long> items;
};

Property readProperty(Display* display, Window window, const char* name)
{
    Property p;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom atom = XInternAtom(display, name, False);
    if (XGetWindowProperty(display, window, atom, 0, 1 << 16, False, AnyPropertyType, &p.type,
                           &p.format, &count, &after, &data) != Success)
        return p;
    if (p.format == 32) {
        const auto* values = reinterpret_cast<const long*>(data);
        p.items.assign(values, values + count);
    }
    if (data)
        XFree(data);
    return p;
}

TEST(WindowIdentity, ClassProcessAndIconReadBackAsTheDesktopReadsThem)
{
    wintest::Xvfb server;
    ASSERT_EQ(server.start(), "");
    Display* game = XOpenDisplay(server.name.c_str());
    ASSERT_NE(game, nullptr);
    const Window window =
        XCreateSimpleWindow(game, DefaultRootWindow(game), 0, 0, 64, 48, 0, 0, 0);
    // Two pixels whose four channels all differ, so that any order of them but the one
    // _NET_WM_ICON asks for shows.
    const unsigned char rgba[] = {0x11, 0x22, 0x33, 0x44, 0xff, 0x00, 0x80, 0x01};
    format32Values.clear();
    platform::x11::identifyWindow(game, window, "Tesserix3D", platform::Icon{2, 1, rgba});

    // Read on a connection of its own, as a dock or window manager reads them.
    Display* desktop = XOpenDisplay(server.name.c_str());
    ASSERT_NE(desktop, nullptr);
    const Property pid = readProperty(desktop, window, "_NET_WM_PID");
    EXPECT_EQ(pid.type, XA_CARDINAL);
    EXPECT_EQ(pid.format, 32);
    EXPECT_EQ(pid.items, std::vector<long>{getpid()});

    const Property icon = readProperty(desktop, window, "_NET_WM_ICON");
    EXPECT_EQ(icon.type, XA_CARDINAL);
    EXPECT_EQ(icon.format, 32);
    EXPECT_EQ(icon.items, (std::vector<long>{2, 1, 0x44112233, 0x01ff0080}));

    XClassHint hint{};
    ASSERT_NE(XGetClassHint(desktop, window, &hint), 0);
    EXPECT_STREQ(hint.res_name, "Tesserix3D");
    EXPECT_STREQ(hint.res_class, "Tesserix3D");
    XFree(hint.res_name);
    XFree(hint.res_class);

    // What the code gave Xlib: every value a whole long of its own that a CARD32 holds, the
    // pid among them; a value made of a shorter type and what lay beyond it does not.
    ASSERT_EQ(format32Values.size(), 2u);
    bool pidGiven = false;
    for (const std::vector<long>& values : format32Values)
        for (const long value : values) {
            EXPECT_GE(value, 0);
            EXPECT_LE(value, long{UINT32_MAX});
            pidGiven = pidGiven || (values.size() == 1 && value == getpid());
        }
    EXPECT_TRUE(pidGiven);
    XCloseDisplay(desktop);
    XCloseDisplay(game);
}

}  // namespace
