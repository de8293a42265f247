// What each system's side of the platform layer implements (platform/linux/ here, one folder
// per system); the common code builds the verbs of platform.h, start.h and desktop.h on these.
// Inside the platform layer only.
#pragma once

#include <string_view>

namespace platform::system {

// The core, which the games' logic links.

/// Milliseconds on the system's monotonic clock, from any origin.
long long clockMs();

/// Blocks the calling thread for about `ms` milliseconds.
void sleepMs(int ms);

/// A key event of the game's window (as platform::keyEvent), after the frame clock heard of it.
/// A system whose key state needs no events may ignore it.
void keyEvent(unsigned char key, bool down);

/// As platform::keyHeld: true while `key` is held, and once for a press since the previous
/// query of that key.
bool keyHeld(int key);

/// A frame begins (as platform::newFrame), after the frame clock heard of it.
void newFrame();

/// Writes one frame's output (as platform::sendFrameOutput) to standard output: whole, or, when
/// the side can tell that the reader cannot take it now, not at all.
void sendFrame(std::string_view frame);

// The start-up, which only the programs link.

/// Makes sure the standard input, output and error are open before anything else opens a
/// descriptor or handle.
void openStandardDescriptors();

// The desktop part, which only the programs link, implements desktop.h whole.

// A side's folder names its sources for each part in its side.cmake (see
// platform/CMakeLists.txt).

}  // namespace platform::system
