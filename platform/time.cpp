// Monotonic milliseconds, a blocking sleep, and the frame-counting clock for debugging.
#include "platform.h"
#include "frame_clock.h"

#include <chrono>
#include <cstdlib>
#include <string_view>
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

int environmentNumber(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::atoi(value) : 0;
}

/// Set up on first use, which is during static initialisation, before any frame.
SteppedClock& stepped()
{
    static SteppedClock clock = [] {
        SteppedClock c;
        if (std::getenv("TESSERIX_FRAME_MS")) {
            c.on = true;
            c.frameMs = environmentNumber("TESSERIX_FRAME_MS");
            c.framesPerKey = environmentNumber("TESSERIX_FRAMES_PER_KEY");
        }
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

bool environmentFlag(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value && std::string_view(value) != "0";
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
