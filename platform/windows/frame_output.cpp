// The Windows side's hand-over of a frame's output: one plain write of the whole frame, as any
// stream would make it. A pipe's free room is not something Windows tells its writer
// (PeekNamedPipe counts only what waits to be read), so a reader that stalls stalls the game
// here, as it did before frames were held.
#include "system.h"

#include <cstdio>

namespace platform::system {

void sendFrame(std::string_view frame)
{
    if (frame.empty())
        return;
    // Through the C library's stdout, which the start-up put in binary mode or on the console
    // of whoever started the game.
    std::fwrite(frame.data(), 1, frame.size(), stdout);
    std::fflush(stdout);
}

}  // namespace platform::system
