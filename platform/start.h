// The one call with which each game's main starts: what a program needs before its window.
#pragma once

#include "command_line.h"

#include <optional>

namespace platform {

/// What the start-up found.
struct Started {
    /// The command line as read, for main to take the options it needs.
    CommandLine commandLine;
    /// The status to exit with at once (help, version, an unknown option), or nothing to play.
    std::optional<int> exitStatus;
};

/// Readies the program `name` (the game's name, as its messages begin) before anything opens a
/// descriptor: opens the standard descriptors that are closed, installs the frame clock when
/// TESSERIX_FRAME_MS asks for it (naming bad debugging values on standard error), then reads
/// and answers the command line (`about` is the game's own part of the usage text) and quiets
/// standard output when it says so.
Started startProgram(int argc, const char* const* argv, const char* name, const char* about);

}  // namespace platform
