/*
 * Checks how arguments become a decision and how text is made fit to print. One table feeds
 * argument lists to readCommandLine; a second carries the result on through answerCommandLine and
 * looks at what std::cout then lets out. That second test borrows std::cout's buffer, which the
 * whole process shares, and hands it back at the end. The last table runs platform::printable by
 * itself on strings with control and non-ASCII bytes.
 */
#include "command_line.h"
#include "printable.h"

#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Action = platform::CommandLine::Action;

struct LineCase {
    std::string name;
    std::vector<const char*> arguments;
    Action action;
    // Empty unless the action is unknownOption. The empty-argument case expects "" there too, so
    // the action, not this text, tells whether a word was refused.
    std::string unknown;
    bool quiet = false;
};

TEST(CommandLine, GameOptionsAreFoundAndFreeglutsStepped)
{
    // Position matters: -display and -geometry swallow the next argument whatever it looks like,
    // so {"-display", "-q"} plays with quiet still false. Help, version or an unknown word settles
    // the action, while quiet settles nothing: {"-q", "--help"} gives help with quiet set.
    const LineCase cases[] = {
        {"no arguments", {}, Action::play, ""},
        {"long help", {"--help"}, Action::help, ""},
        {"short help", {"-h"}, Action::help, ""},
        {"version", {"--version"}, Action::version, ""},
        {"unknown long option", {"--bogus"}, Action::unknownOption, "--bogus"},
        {"every X option", {"-iconic", "-sync", "-direct", "-indirect", "-gldebug"},
         Action::play, ""},
        {"display and its value", {"-display", "host:1"}, Action::play, ""},
        {"a display value that looks like an option", {"-display", "--help"}, Action::play, ""},
        {"a geometry value that looks like an option", {"-geometry", "--version"}, Action::play,
         ""},
        {"display without its value, for freeglut to report", {"-iconic", "-display"},
         Action::play, ""},
        {"unknown after a display value", {"-display", ":1", "--bogus"}, Action::unknownOption,
         "--bogus"},
        {"the first that decides: help", {"--help", "--bogus"}, Action::help, ""},
        {"the first that decides: unknown", {"--bogus", "--version"}, Action::unknownOption,
         "--bogus"},
        {"a word that is no option", {"-iconic", "level2"}, Action::unknownOption, "level2"},
        {"X options take one dash", {"--display", ":1"}, Action::unknownOption, "--display"},
        {"help spelt the X way", {"-help"}, Action::unknownOption, "-help"},
        {"an empty argument", {""}, Action::unknownOption, ""},
        {"quiet", {"-q"}, Action::play, "", true},
        {"quiet spelt long", {"--quiet"}, Action::play, "", true},
        {"quiet among X options", {"-iconic", "--quiet", "-display", ":1"}, Action::play, "",
         true},
        {"quiet does not decide: help", {"-q", "--help"}, Action::help, "", true},
        {"quiet does not decide: unknown", {"--quiet", "--bogus"}, Action::unknownOption,
         "--bogus", true},
        {"a display value that looks like quiet", {"-display", "-q"}, Action::play, ""},
        {"quiet spelt the X way", {"-quiet"}, Action::unknownOption, "-quiet"},
        {"the unknown option as given, controls and all", {"--a\nb\x1b[0m"},
         Action::unknownOption, "--a\nb\x1b[0m"},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<const char*> argv = {"Tesserix4D"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        // Like the argv that main gets, the array ends in a null pointer that the count leaves
        // out: {"-iconic", "-display"} makes four entries and a count of 3.
        argv.push_back(nullptr);
        const platform::CommandLine line =
            platform::readCommandLine(static_cast<int>(argv.size() - 1), argv.data());
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.unknown, c.unknown);
        EXPECT_EQ(line.quiet, c.quiet);
    }
}

TEST(CommandLine, QuietLeavesNothingOnStandardOutputToPlay)
{
    const struct {
        const char* name;
        std::vector<const char*> arguments;
        bool silent;
    } cases[] = {
        {"no arguments", {}, false},
        {"quiet", {"-q"}, true},
        {"quiet spelt long, among X options", {"-iconic", "--quiet"}, true},
        {"a display named -q", {"-display", "-q"}, false},
    };
    std::ostringstream written;
    // The old buffer has to be kept: `written` dies with the function, and std::cout would be left
    // pointing into it. The checks below are EXPECT, which carry on after a failure, so the
    // restoring line is still reached.
    std::streambuf* const shown = std::cout.rdbuf(written.rdbuf());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        written.str("");
        std::vector<const char*> argv = {"Tesserix3D"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        const platform::CommandLine line =
            platform::readCommandLine(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(platform::answerCommandLine(line, "Tesserix3D", ""), std::nullopt);
        std::cout << "x:6  3.6" << 0.25f << std::endl;
        EXPECT_EQ(written.str(), c.silent ? "" : "x:6  3.60.25\n");
        platform::quietStandardOutput(false);
        // A line written while quiet is dropped, not delivered late: a silent case ends with
        // "again" alone.
        std::cout << "again\n";
        EXPECT_EQ(written.str(), c.silent ? "again\n" : "x:6  3.60.25\nagain\n");
    }
    std::cout.rdbuf(shown);
}

TEST(Printable, OneLineWithNothingForTheTerminalToObey)
{
    using namespace std::string_literals;
    // The zero-byte row needs the s suffix, since a string built from a plain literal would stop
    // at the zero. "\x9b" and "2J" are separate literals because 2 is a hexadecimal digit and
    // would be drawn into the escape.
    const struct {
        const char* name;
        std::string given, shown;
    } cases[] = {
        {"printable ASCII as it stands", "--bogus 'x' ~", "--bogus 'x' ~"},
        {"a backslash doubled, so escapes stay unambiguous", "a\\n", "a\\\\n"},
        {"a line break", "--a\nb", "--a\\nb"},
        {"a tab", "a\tb", "a\\tb"},
        {"an escape sequence", "\x1b[2J", "\\x1b[2J"},
        {"a zero byte", "a\0b"s, "a\\x00b"},
        {"delete", "\x7f", "\\x7f"},
        {"a C1 control introducer", "\x9b" "2J", "\\x9b2J"},
        {"UTF-8, byte by byte", "\xc3\xa9", "\\xc3\\xa9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::printable(c.given), c.shown);
    }
}

}  // namespace
