// The Linux side's monotonic milliseconds and sleep.
#include "system.h"

#include <chrono>
#include <thread>

namespace platform::system {

long long clockMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void sleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

}  // namespace platform::system
