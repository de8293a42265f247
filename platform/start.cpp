// A game program's start, in the order its parts need: descriptors before anything opens one,
// the debugging clock before the first frame, then the command line.
#include "start.h"
#include "clock.h"
#include "debugging.h"
#include "system.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace platform {

Started startProgram(int argc, const char* const* argv, const char* name, const char* about)
{
    system::openStandardDescriptors();
    settings::setProgramName(name);
    // Named even when the command line then asks only for help or the version, so that a bad
    // value shows up at once.
    std::vector<std::string> ignored;
    const std::optional<FrameClock> steps = settings::frameClock(
        std::getenv("TESSERIX_FRAME_MS"), std::getenv("TESSERIX_FRAMES_PER_KEY"), ignored);
    settings::tell(ignored);
    if (steps)
        clock::install(steps);

    Started started{readCommandLine(argc, argv), std::nullopt};
    started.exitStatus = answerCommandLine(started.commandLine, name, about);
    return started;
}

}  // namespace platform
