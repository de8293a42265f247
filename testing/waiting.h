// Waiting in tests: for a condition, always with a time limit, never for a fixed time.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace wintest {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

/// How long any wait may take. Generous: the game runs under AddressSanitizer on a software
/// renderer, possibly on a busy machine.
constexpr auto waitLimit = 60s;

/// Polls `done` until it holds or `limit` passes; true if it held.
inline bool waitUntil(const std::function<bool()>& done, Clock::duration limit = waitLimit)
{
    const auto deadline = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() > deadline)
            return done();
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

inline double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace wintest
