/*
 * Makes a temporary file, names it to the game through environment variables, and parses the lines
 * the preloaded recorder has appended afresh at each call, so create() must come before
 * environment() and the game's start.
 */
#include "swap_record.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace wintest {

bool SwapRecord::create()
{
    // A repeated create() drops the earlier file first, so that one is not left behind.
    remove();
    char name[] = "/tmp/tesserix-swaps-XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0)
        return false;
    close(fd);
    path = name;
    return true;
}

void SwapRecord::remove()
{
    if (!path.empty())
        unlink(path.c_str());
    path.clear();
}

std::vector<std::string> SwapRecord::environment() const
{
    return {std::string("LD_PRELOAD=") + TESSERIX_SWAP_RECORDER, "TESSERIX_SWAP_RECORD=" + path};
}

std::vector<Swap> SwapRecord::swaps() const
{
    std::vector<Swap> noted;
    if (path.empty())
        return noted;
    std::ifstream file(path);
    std::string line;
    // A line still being written has no end yet; it counts next time.
    while (std::getline(file, line) && !file.eof()) {
        long long nanoseconds = 0;
        int culling = 0;
        // The recorder writes CLOCK_MONOTONIC nanoseconds, on Linux the clock behind steady_clock,
        // so these times compare with Clock::now().
        if (std::sscanf(line.c_str(), "%lld %d", &nanoseconds, &culling) == 2)
            noted.push_back({Clock::time_point(std::chrono::nanoseconds(nanoseconds)), culling});
    }
    return noted;
}

std::vector<Swap> SwapRecord::swapsSince(Clock::time_point since) const
{
    std::vector<Swap> noted = swaps();
    std::erase_if(noted, [&](const Swap& s) { return s.at < since; });
    return noted;
}

}  // namespace wintest
