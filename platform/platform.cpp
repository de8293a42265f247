// The verbs of platform.h on every system: the frame clock hears of frames and key presses,
// and the system's side keeps the key state.
#include "platform.h"
#include "clock.h"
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
    system::releaseKeys();
}

}  // namespace platform
