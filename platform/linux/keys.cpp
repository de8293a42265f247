// The Linux side's key state: kept from the game window's own key events, and confirmed
// against the physical keys when the X11 part reads them.
#include "keys.h"
#include "key_events.h"
#include "system.h"

namespace platform {
namespace {

PhysicalKeys* physical = nullptr;

}  // namespace

void confirmHeldKeysWith(PhysicalKeys* keysNow)
{
    physical = keysNow;
}

namespace system {

void keyEvent(unsigned char key, bool down)
{
    keyEvents::record(key, down);
    // The key callbacks query keys between frames; a keymap read before this event would
    // call a key pressed just now up.
    if (physical)
        physical->forget();
}

bool keyHeld(int key)
{
    // The release may have gone to another window: believe the keyboard over our events.
    if (keyEvents::down(key) && physical && !physical->isDown(key))
        keyEvents::lift(key);
    return keyEvents::take(key);
}

void newFrame()
{
    if (physical)
        physical->forget();
}

}  // namespace system
}  // namespace platform
