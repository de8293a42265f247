// Physical key state from the X server, read with XQueryKeymap at most once per frame and key
// event.
#include "platform.h"

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <array>

namespace platform {
namespace {

class XKeymap final : public PhysicalKeys {
public:
    explicit XKeymap(Display* display) : display(display)
    {
        for (int letter = 'A'; letter <= 'Z'; ++letter)
            keycodes[letter] = XKeysymToKeycode(display, XK_a + (letter - 'A'));
        keycodes[' '] = XKeysymToKeycode(display, XK_space);
    }

    void forget() override { fresh = false; }

    bool isDown(int key) override
    {
        const KeyCode code = keycodes[static_cast<unsigned char>(key)];
        if (code == 0)
            return true;
        if (!fresh) {
            XQueryKeymap(display, keymap.data());
            fresh = true;
        }
        return (keymap[code / 8] >> (code % 8)) & 1;
    }

private:
    Display* display;
    std::array<KeyCode, 256> keycodes{};
    std::array<char, 32> keymap{};
    bool fresh = false;
};

}  // namespace

void confirmHeldKeysWithX()
{
    Display* display = glXGetCurrentDisplay();
    if (!display)
        return;
    // Lives as long as the window it serves, that is until the process ends.
    static XKeymap keymap(display);
    confirmHeldKeysWith(&keymap);
}

}  // namespace platform
