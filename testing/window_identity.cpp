/*
 * Reads a window's title, map state and identity straight from the X server, and single values
 * from a desktop entry file. The title search yields the window that the other X queries take.
 * Each X query asks the server afresh, so a result holds only for that moment. What is absent or
 * malformed leaves its field at the default instead of raising an error.
 */
#include "window_identity.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <fstream>

namespace wintest {

Window findWindowTitled(Display* display, Window parent, const std::string& title)
{
    char* name = nullptr;
    if (XFetchName(display, parent, &name) && name) {
        const bool match = title == name;
        XFree(name);
        if (match)
            return parent;
    }
    Window root, grandparent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &grandparent, &children, &count))
        return 0;
    Window found = 0;
    // Depth first: a parent is tested before its children, and the loop ends at the first hit, so
    // the list is still freed below.
    for (unsigned i = 0; i < count && !found; ++i)
        found = findWindowTitled(display, children[i], title);
    if (children)
        XFree(children);
    return found;
}

bool isViewable(Display* display, Window window)
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) &&
           attributes.map_state == IsViewable;
}

WindowIdentity identityOf(Display* display, Window window)
{
    WindowIdentity identity;
    XClassHint hint{};
    if (XGetClassHint(display, window, &hint)) {
        identity.instance = hint.res_name ? hint.res_name : "";
        identity.windowClass = hint.res_class ? hint.res_class : "";
        XFree(hint.res_name);
        XFree(hint.res_class);
    }
    // Format 32 comes back as longs, whatever the size of a long, and sign-extended.
    const auto cardinals = [&](const char* name) {
        std::vector<unsigned long> values;
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, left = 0;
        unsigned char* data = nullptr;
        // Success alone is not enough: a missing property also returns it, with type None. The
        // length limit counts 32-bit units, not bytes.
        if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1 << 20,
                               False, XA_CARDINAL, &type, &format, &count, &left,
                               &data) == Success &&
            type == XA_CARDINAL && format == 32) {
            const auto* longs = reinterpret_cast<const unsigned long*>(data);
            // The mask undoes the sign extension: 0xffffffffff102030 becomes 0xff102030.
            for (unsigned long i = 0; i < count; ++i)
                values.push_back(longs[i] & 0xffffffff);
        }
        if (data)
            XFree(data);
        return values;
    };
    const std::vector<unsigned long> pid = cardinals("_NET_WM_PID");
    if (pid.size() == 1)
        identity.pid = static_cast<long>(pid[0]);
    const std::vector<unsigned long> icon = cardinals("_NET_WM_ICON");
    // The size test comes first because the unsigned subtraction would wrap. A 128 by 128 icon
    // needs 2 + 16384 values; a picture cut short is dropped whole.
    if (icon.size() >= 2 && icon.size() - 2 >= icon[0] * icon[1]) {
        identity.iconWidth = static_cast<int>(icon[0]);
        identity.iconHeight = static_cast<int>(icon[1]);
        identity.icon.assign(icon.begin() + 2, icon.begin() + 2 + icon[0] * icon[1]);
    }
    return identity;
}

std::string desktopEntryValue(const std::string& path, const std::string& key)
{
    std::ifstream entry(path);
    std::string line;
    // The match must start the line and include the "=", so "Name" skips "Name[de]=".
    while (std::getline(entry, line))
        if (line.rfind(key + "=", 0) == 0)
            return line.substr(key.size() + 1);
    return {};
}

}  // namespace wintest
