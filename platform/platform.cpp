// The verbs of platform.h on every system: the frame clock hears of frames and key presses,
// and the system's side answers for the keys from the events' key state that every side shares.
#include "platform.h"
#include "clock.h"
#include "key_events.h"
#include "system.h"
#include "testing/seams.h"

namespace platform {

void sleepMs(int ms)
{
    system::sleepMs(ms);
}

void keyEvent(unsigned char key, bool down)
{
    if (down)
        clock::keyPressed();
    system::keyEvent(key, down);
}

bool keyHeld(int key)
{
    return system::keyHeld(key);
}

void newFrame()
{
    clock::frameBegins();
    system::newFrame();
}

void releaseAllKeys()
{
    keyEvents::clear();
}

}  // namespace platform
