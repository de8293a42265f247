// The Windows side's monotonic milliseconds and sleep: QueryPerformanceCounter and Sleep.
#include "system.h"

#include <windows.h>

namespace platform::system {

long long clockMs()
{
    // The counter's rate is fixed at boot.
    static const long long perSecond = [] {
        LARGE_INTEGER frequency;
        QueryPerformanceFrequency(&frequency);
        return frequency.QuadPart;
    }();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    // Whole seconds and the rest apart, so that counts × 1000 cannot overflow on a machine
    // that has run for long.
    return now.QuadPart / perSecond * 1000 + now.QuadPart % perSecond * 1000 / perSecond;
}

void sleepMs(int ms)
{
    // A DWORD: below 0 would be a wait of weeks.
    Sleep(ms > 0 ? static_cast<DWORD>(ms) : 0);
}

}  // namespace platform::system
