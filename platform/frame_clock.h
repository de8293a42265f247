// What the key and frame hooks tell the frame-counting clock; inside the platform layer only.
#pragma once

namespace platform::frameClock {

void frameBegins();
void keyPressed();

}  // namespace platform::frameClock
