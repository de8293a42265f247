// Monotonic milliseconds, a blocking sleep, and the frame-counting clock for debugging.
#include "platform.h"
#include "frame_clock.h"
#include "settings.h"

#include <chrono>
#include <cstdlib>
#include <thread>

namespace platform {
namespace {

struct SteppedClock {
    bool on = false;
    int frameMs = 0;
    /// 0: every frame counts.
    int framesPerKey = 0;
    /// Frames that still count since the latest key press.
    int framesLeft = 0;
    long long now = 0;
};

/// Set up on first use, which is during static initialisation, before any frame.
SteppedClock& stepped()
{
    static SteppedClock clock = [] {
        std::vector<std::string> ignored;
        const auto asked = settings::clockSteps(
            std::getenv("TESSERIX_FRAME_MS"), std::getenv("TESSERIX_FRAMES_PER_KEY"), ignored);
        settings::tell(ignored);
        SteppedClock c;
        if (asked)
            c = {true, asked->frameMs, asked->framesPerKey, 0, 0};
        return c;
    }();
    return clock;
}

}  // namespace

long long tickMs()
{
    if (stepped().on)
        return stepped().now;
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void sleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void stepClock(int frameMs, int framesPerKey)
{
    SteppedClock& c = stepped();
    c = {frameMs >= 0, frameMs, framesPerKey, 0, 0};
}

namespace frameClock {

void frameBegins()
{
    SteppedClock& c = stepped();
    if (!c.on)
        return;
    if (c.framesPerKey <= 0) {
        c.now += c.frameMs;
    } else if (c.framesLeft > 0) {
        c.now += c.frameMs;
        --c.framesLeft;
    }
}

void keyPressed()
{
    stepped().framesLeft = stepped().framesPerKey;
}

}  // namespace frameClock
}  // namespace platform
