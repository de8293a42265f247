// The fixed run that each game's pinned-state test plays: the same frame times for every game,
// and a script of keys of the game's own.
#pragma once

#include "fingerprint.h"

#include <cstdint>

/// Frame lengths the fixed run goes through in turn: ordinary frames, a long one that is split
/// into sub-steps, a frame of no time and a stall of a quarter of a second.
inline constexpr float fixedRunFrameTimes[] = {0.016f, 0.017f, 0.033f, 0.016f,
                                               0.07f,  0.001f, 0,      0.25f};

/// Plays `frames` frames: `script(i)` before frame i, then `frame(seconds)`. Every hundredth
/// frame the zone's `take()` goes into the fingerprint returned, as a reset wipes out the state
/// that came before it.
template <typename Script, typename Frame, typename Take>
std::uint64_t playFixedRun(int frames, Script script, Frame frame, Take take)
{
    constexpr int frameTimes = sizeof fixedRunFrameTimes / sizeof fixedRunFrameTimes[0];
    Fingerprint run;
    for (int i = 0; i < frames; ++i) {
        script(i);
        frame(fixedRunFrameTimes[i % frameTimes]);
        if (i % 100 == 99)
            run << take();
    }
    return run.hash;
}
