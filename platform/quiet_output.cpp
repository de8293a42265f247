// Standard output silenced for --quiet; in the core, so that the games' tests can show that a
// quiet run plays as any other.
#include "command_line.h"

#include <iostream>

namespace platform {

void quietStandardOutput(bool quiet)
{
    // The games write their diagnostics through std::cout; a stream in a failed state formats
    // nothing and writes nothing, so the lines cost no work either.
    if (quiet)
        std::cout.setstate(std::ios::badbit);
    else
        std::cout.clear();
}

}  // namespace platform
