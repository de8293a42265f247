// The games' command line: their own few options, answered before freeglut sees the rest.
#include "command_line.h"
#include "printable.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string_view>

namespace platform {
namespace {

/// An X option that glutInit takes out of the command line.
struct XOption {
    std::string_view name;
    /// Followed by a value, which is no option of its own even when it looks like one.
    bool takesValue;
};

constexpr XOption xOptions[] = {
    {"-display", true}, {"-geometry", true}, {"-iconic", false},  {"-sync", false},
    {"-direct", false}, {"-indirect", false}, {"-gldebug", false},
};

constexpr const char* optionHelp =
    "Options:\n"
    "  -h, --help         print this help and exit\n"
    "  --version          print the name and version and exit\n"
    "  -q, --quiet        write nothing to standard output while playing\n"
    "\n"
    "X options, handed to freeglut:\n"
    "  -display DISPLAY   open the window on DISPLAY in place of $DISPLAY\n"
    "  -geometry WxH+X+Y  accepted; the game keeps its own window size and place\n"
    "  -iconic            start with the window iconified\n"
    "  -sync              make every X call synchronous, to debug\n"
    "  -direct            insist on direct rendering\n"
    "  -indirect          insist on rendering through the X server\n"
    "  -gldebug           report OpenGL errors after every frame\n";

}  // namespace

CommandLine readCommandLine(int argc, const char* const* argv)
{
    CommandLine line;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            line.action = CommandLine::Action::help;
            return line;
        }
        if (arg == "--version") {
            line.action = CommandLine::Action::version;
            return line;
        }
        if (arg == "--quiet" || arg == "-q") {
            line.quiet = true;
            continue;
        }
        const auto x = std::find_if(std::begin(xOptions), std::end(xOptions),
                                    [&](const XOption& o) { return o.name == arg; });
        if (x == std::end(xOptions)) {
            line.action = CommandLine::Action::unknownOption;
            line.unknown = arg;
            return line;
        }
        // A value left out is freeglut's to report, as it does for its other errors.
        if (x->takesValue)
            ++i;
    }
    return line;
}

std::optional<int> answerCommandLine(const CommandLine& line, const char* name,
                                     const char* about)
{
    switch (line.action) {
    case CommandLine::Action::play:
        if (line.quiet)
            quietStandardOutput(true);
        return std::nullopt;
    case CommandLine::Action::unknownOption:
        std::fprintf(stderr, "%s: unknown option '%s' (see %s --help)\n", name,
                     printable(line.unknown).c_str(), name);
        return 2;
    case CommandLine::Action::help:
        std::printf("Usage: %s [-q] [X option]...\n  or:  %s --help | --version\n%s\n%s\n"
                    "The manual: man 6 %s\n",
                    name, name, about, optionHelp, name);
        break;
    case CommandLine::Action::version:
        std::printf("%s %s\n", name, TESSERIX_VERSION);
        break;
    }
    // Like any program asked for text, say so when it could not be written (a full disk).
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "%s: cannot write to standard output\n", name);
        return 1;
    }
    return 0;
}

}  // namespace platform
