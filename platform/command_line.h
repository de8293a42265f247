// The games' command line: their own few options, read and answered at start-up, and the X
// options left to freeglut.
#pragma once

#include <optional>
#include <string>

namespace platform {

/// What a game's command line asks for.
struct CommandLine {
    enum class Action { play, help, version, unknownOption };
    Action action = Action::play;
    /// --quiet or -q: play without writing the per-frame diagnostics.
    bool quiet = false;
    /// The argument that neither the game nor freeglut takes, for unknownOption, as given.
    std::string unknown;
};

/// Reads the game's own options (--help, -h, --version, --quiet, -q) and steps over the X
/// options that freeglut takes, with the value of -display and -geometry; the first argument
/// that is none of these decides. Anything else is left to glutInit, which ignores -q.
CommandLine readCommandLine(int argc, const char* const* argv);

/// With `quiet`, nothing written to std::cout from now on reaches standard output, nor is
/// formatted; without, std::cout writes again.
void quietStandardOutput(bool quiet);

/// Answers `line` before any display is opened: the usage text (`about` is the game's own
/// part of it: a line on the game and its keys) or the version on standard output, or an
/// unknown option on standard error, escaped to one line. The status to exit with then, or
/// nothing to play, and then standard output is quiet if the line asked for it.
std::optional<int> answerCommandLine(const CommandLine& line, const char* name,
                                     const char* about);

}  // namespace platform
