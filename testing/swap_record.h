// The buffer swaps of a game, as the recorder preloaded into it (swap_recorder.cpp) notes
// them in a file of its own: when each frame ended, and whether it culled.
#pragma once

#include "waiting.h"

#include <string>
#include <vector>

namespace wintest {

/// One buffer swap of the game.
struct Swap {
    Clock::time_point at;
    /// How often the frame it ended switched face culling on.
    int cullingSwitchedOn;
};

/// A file for the recorder to write to, removed again with this.
class SwapRecord {
public:
    SwapRecord() = default;
    SwapRecord(const SwapRecord&) = delete;
    SwapRecord& operator=(const SwapRecord&) = delete;
    ~SwapRecord() { remove(); }

    /// Makes the file; false if it could not.
    bool create();
    void remove();

    /// The settings that preload the recorder into a game and point it at the file.
    std::vector<std::string> environment() const;

    /// The swaps noted so far, oldest first; none before create().
    std::vector<Swap> swaps() const;
    /// The swaps noted at or after `since`.
    std::vector<Swap> swapsSince(Clock::time_point since) const;

private:
    std::string path;
};

}  // namespace wintest
