// The clock that tickMs() reads: the system's, or the frame clock installed in its place, which
// hears of each frame and key press; inside the platform layer and its tests only.
#pragma once

#include "debugging.h"

#include <optional>

namespace platform::clock {

/// From now on tickMs() reads the frame clock `steps`, or the system's clock for nothing;
/// either way the tick carries on from where it stood, so it never goes back.
void install(std::optional<FrameClock> steps);

/// A frame begins: the installed frame clock counts it.
void frameBegins();

/// A key went down: the installed frame clock lets its frames run.
void keyPressed();

}  // namespace platform::clock
