#include "platform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Action = platform::CommandLine::Action;

struct LineCase {
    std::string name;
    std::vector<const char*> arguments;
    Action action;
    std::string unknown;
};

TEST(CommandLine, GameOptionsAreFoundAndFreeglutsStepped)
{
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
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<const char*> argv = {"Tesserix4D"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        argv.push_back(nullptr);
        const platform::CommandLine line =
            platform::readCommandLine(static_cast<int>(argv.size() - 1), argv.data());
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.unknown, c.unknown);
    }
}

}  // namespace
