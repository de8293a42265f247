// The Windows side's key state: GetAsyncKeyState, which is nonzero while a key is held and once
// for a press since the previous query, as the design asks; the window's key events until the
// game's window asks for it.
#include "keys.h"
#include "key_events.h"
#include "system.h"

#include <windows.h>

namespace platform {
namespace {

bool fromWindows = false;

}  // namespace

namespace windows {

int virtualKey(int key)
{
    // The letters' codes are their upper-case characters.
    if (key >= 'A' && key <= 'Z')
        return key;
    if (key >= 'a' && key <= 'z')
        return key - 'a' + 'A';
    if (key == ' ')
        return VK_SPACE;
    if (key == 27)
        return VK_ESCAPE;
    return 0;
}

void keysFromWindows(bool on)
{
    fromWindows = on;
    keyEvents::clear();
}

}  // namespace windows

namespace system {

void keyEvent(unsigned char key, bool down)
{
    if (!fromWindows)
        keyEvents::record(key, down);
}

bool keyHeld(int key)
{
    if (!fromWindows)
        return keyEvents::take(key);
    const int code = windows::virtualKey(key);
    return code != 0 && GetAsyncKeyState(code) != 0;
}

void newFrame() {}

}  // namespace system
}  // namespace platform
