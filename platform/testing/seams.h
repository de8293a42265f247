// What tests reach inside the platform layer: the key state wiped between cases and the frame
// clock installed by hand. Only tests include it.
#pragma once

#include "../debugging.h"

#include <optional>

namespace platform {

/// Forgets every key event seen so far.
void releaseAllKeys();

/// From now on tickMs() reads the frame clock `steps`, or the system's clock for nothing; the
/// tick carries on from where it stood.
void installFrameClock(std::optional<FrameClock> steps);

}  // namespace platform
