// The Linux side's key state: kept from the game window's own key events, and confirmed
// against the physical keys when the X11 part reads them.
#include "keys.h"
#include "system.h"

#include <array>

namespace platform {
namespace {

struct KeyState {
    /// The window saw the key go down and has not seen it go up.
    bool down = false;
    /// The key went down since the last query of it.
    bool pressed = false;
};

std::array<KeyState, 256> keys;
PhysicalKeys* physical = nullptr;

/// The key that produced `character`: letters by their upper case, Ctrl+letter control codes
/// by their letter. Backspace, Tab and Enter share codes with Ctrl+H, I and M and stay themselves.
unsigned char keyOf(unsigned char character)
{
    if (character >= 'a' && character <= 'z')
        return static_cast<unsigned char>(character - 'a' + 'A');
    if (character >= 1 && character <= 26 && character != 8 && character != 9 && character != 13)
        return static_cast<unsigned char>(character - 1 + 'A');
    return character;
}

}  // namespace

void confirmHeldKeysWith(PhysicalKeys* keysNow)
{
    physical = keysNow;
}

namespace system {

void keyEvent(unsigned char key, bool down)
{
    KeyState& state = keys[keyOf(key)];
    state.down = down;
    if (down)
        state.pressed = true;
    // The key callbacks query keys between frames; a keymap read before this event would
    // call a key pressed just now up.
    if (physical)
        physical->forget();
}

bool keyHeld(int key)
{
    KeyState& state = keys[keyOf(static_cast<unsigned char>(key))];
    // The release may have gone to another window: believe the keyboard over our events.
    if (state.down && physical && !physical->isDown(key))
        state.down = false;
    const bool held = state.down || state.pressed;
    state.pressed = false;
    return held;
}

void newFrame()
{
    if (physical)
        physical->forget();
}

void releaseKeys()
{
    keys.fill({});
}

}  // namespace system
}  // namespace platform
