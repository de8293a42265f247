// The tick the games read: the system's monotonic clock, or the frame clock installed in its
// place for debugging, which steps on each frame and key press.
#include "clock.h"
#include "platform.h"
#include "system.h"
#include "testing/seams.h"

namespace platform {
namespace {

struct InstalledFrameClock {
    FrameClock steps;
    long long now;
    /// Frames that still count since the latest key press.
    int framesLeft;
};

/// Both constant-initialised, so that the tick is right during static initialisation too.
std::optional<InstalledFrameClock> frameClock;
/// What the system's clock is off the tick by since a frame clock was taken away.
long long systemOffset = 0;

}  // namespace

long long tickMs()
{
    if (frameClock)
        return frameClock->now;
    return system::clockMs() + systemOffset;
}

namespace clock {

void install(std::optional<FrameClock> steps)
{
    const long long now = tickMs();
    if (steps) {
        frameClock = InstalledFrameClock{*steps, now, 0};
    } else if (frameClock) {
        frameClock.reset();
        systemOffset = now - system::clockMs();
    }
}

void frameBegins()
{
    if (!frameClock)
        return;
    InstalledFrameClock& c = *frameClock;
    if (c.steps.framesPerKey <= 0) {
        c.now += c.steps.frameMs;
    } else if (c.framesLeft > 0) {
        c.now += c.steps.frameMs;
        --c.framesLeft;
    }
}

void keyPressed()
{
    if (frameClock)
        frameClock->framesLeft = frameClock->steps.framesPerKey;
}

}  // namespace clock

void installFrameClock(std::optional<FrameClock> steps)
{
    clock::install(steps);
}

}  // namespace platform
