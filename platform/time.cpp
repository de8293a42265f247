// Monotonic milliseconds and a blocking sleep.
#include "platform.h"

#include <chrono>
#include <thread>

namespace platform {

long long tickMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void sleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace platform
