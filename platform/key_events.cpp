// The key state kept from the game window's own key events.
#include "key_events.h"

#include <array>

namespace platform::keyEvents {
namespace {

struct KeyState {
    /// The window saw the key go down and has not seen it go up.
    bool down = false;
    /// The key went down since the last take of it.
    bool pressed = false;
};

std::array<KeyState, 256> keys;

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

KeyState& stateOf(int key)
{
    return keys[keyOf(static_cast<unsigned char>(key))];
}

}  // namespace

void record(unsigned char character, bool down)
{
    KeyState& state = stateOf(character);
    state.down = down;
    if (down)
        state.pressed = true;
}

bool down(int key)
{
    return stateOf(key).down;
}

void lift(int key)
{
    stateOf(key).down = false;
}

bool take(int key)
{
    KeyState& state = stateOf(key);
    const bool held = state.down || state.pressed;
    state.pressed = false;
    return held;
}

void clear()
{
    keys.fill({});
}

}  // namespace platform::keyEvents
