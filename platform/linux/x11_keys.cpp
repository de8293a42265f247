// Physical key state from the X server: the keymap read with XQueryKeymap at most once per
// frame and key event, and the keycodes of each key read again whenever the mapping changes
// (a new layout, a remap), on a connection of its own that hears of such changes.
#include "x11_keys.h"
#include "desktop.h"

#include <GL/glx.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace platform::x11 {

std::array<Keycodes, 256> keycodesOf(const KeyboardMapping& mapping)
{
    std::array<Keycodes, 256> codes{};
    for (size_t i = 0; i < mapping.keysyms.size(); ++i) {
        const Keysym symbol = mapping.keysyms[i];
        const size_t keycode = static_cast<size_t>(mapping.firstKeycode) +
                               i / static_cast<size_t>(mapping.perKeycode);
        if (keycode >= 256)
            break;
        if (symbol >= XK_a && symbol <= XK_z)
            codes['A' + (symbol - XK_a)].set(keycode);
        else if (symbol >= XK_A && symbol <= XK_Z)
            codes['A' + (symbol - XK_A)].set(keycode);
        else if (symbol == XK_space)
            codes[' '].set(keycode);
    }
    return codes;
}

void ServerKeys::read()
{
    const Keycodes downBefore = down;
    down = server.keysDown();
    if (server.mappingChanged()) {
        // Down at the reads on either side of the change: held across it, as far as we know.
        const Keycodes heldAcross = downBefore & down;
        const std::array<Keycodes, 256> before = producing;
        producing = keycodesOf(server.mapping());
        for (size_t key = 0; key < carried.size(); ++key)
            carried[key] |= before[key] & heldAcross;
    }
    for (Keycodes& codes : carried)
        codes &= down;
    fresh = true;
}

bool ServerKeys::isDown(int key)
{
    if (!fresh)
        read();
    const auto k = static_cast<unsigned char>(key);
    const Keycodes codes = producing[k] | carried[k];
    // A key that no keycode produces cannot be told: believe the window's events.
    return codes.none() || (codes & down).any();
}

namespace {

/// The X server on a connection of the reader's own: the game's connection belongs to
/// freeglut, which takes every event on it, and on this one the mapping's change notices
/// arrive in order with the keymap's replies.
class XKeyboard final : public KeyboardServer {
public:
    explicit XKeyboard(Display* display) : display(display)
    {
        // Xlib takes up XKB as it opens the display, and its clients then hear of neither a
        // remap (xmodmap) nor a new keymap (setxkbmap) unless they ask for XKB's notices.
        int opcode, event, error, major = XkbMajorVersion, minor = XkbMinorVersion;
        if (XkbQueryExtension(display, &opcode, &event, &error, &major, &minor)) {
            const unsigned long changes = XkbNewKeyboardNotifyMask | XkbMapNotifyMask;
            XkbSelectEvents(display, XkbUseCoreKbd, changes, changes);
        }
    }

    Keycodes keysDown() override
    {
        char keymap[32];
        XQueryKeymap(display, keymap);
        Keycodes codes;
        for (size_t code = 0; code < 256; ++code)
            codes[code] = (keymap[code / 8] >> (code % 8)) & 1;
        return codes;
    }

    bool mappingChanged() override
    {
        // Nothing but notices of change come on this connection, and whatever came before
        // the latest keymap's reply was queued while it was read.
        bool changed = !mappingRead;
        while (XEventsQueued(display, QueuedAlready) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            changed = true;
        }
        mappingRead = true;
        return changed;
    }

    KeyboardMapping mapping() override
    {
        int first = 0, last = 0;
        XDisplayKeycodes(display, &first, &last);
        KeyboardMapping result{first, 0, {}};
        KeySym* symbols = XGetKeyboardMapping(display, static_cast<KeyCode>(first),
                                              last - first + 1, &result.perKeycode);
        if (symbols) {
            result.keysyms.assign(symbols, symbols + (last - first + 1) * result.perKeycode);
            XFree(symbols);
        }
        return result;
    }

private:
    Display* display;
    /// Whether mappingChanged() was asked before.
    bool mappingRead = false;
};

}  // namespace
}  // namespace platform::x11

namespace platform {

void followWindowSystemKeys()
{
    Display* game = glXGetCurrentDisplay();
    if (!game)
        return;
    // They live as long as the window they serve, that is until the process ends.
    static Display* const display = XOpenDisplay(DisplayString(game));
    if (!display)
        return;
    static x11::XKeyboard server(display);
    static x11::ServerKeys keys(server);
    confirmHeldKeysWith(&keys);
}

}  // namespace platform
