// Each real program run with a command line and no X display at all: what it answers on
// standard output and standard error, and the status it ends with.
#include "child_process.h"
#include "games.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using namespace wintest;

// One row of the table of games at the end. `keys` and `otherKeys` are plain substrings looked for
// anywhere in the help, so the blank in an entry such as "v " matters: a bare "v" would also be
// found in "--version".
struct Program {
    std::string name, path;
    /// Keys that its help names, and keys of the other games that it must not.
    std::vector<std::string> keys, otherKeys;
};

/// Names the program in test names, in place of its bytes.
void PrintTo(const Program& program, std::ostream* out)
{
    *out << program.name;
}

// `status` stays -1 when the program could not be started or had to be stopped. run() has then
// already recorded a failure, and the texts hold whatever arrived until then.
struct Outcome {
    int status = -1;
    std::string out, err;
};

/// Runs `path` with `arguments`, without DISPLAY and with `environment` added, and with its
/// standard output on /dev/full if `fullOutput`; waits for its end, killing it after a minute.
Outcome run(const std::string& path, const std::vector<std::string>& arguments, bool fullOutput,
            const std::vector<std::string>& environment = {})
{
    // The caller's entries are put in before the filter below, which looks only at inherited
    // variables. A TESSERIX_ variable that a test sets on purpose therefore stays, while one from
    // the tester's shell cannot change the result.
    std::vector<std::string> env = environment;
    // rfind() from position 0 can match only at the very start, so this is a prefix test:
    // "TESSERIX_FRAME_MS" gives 0 and is dropped. ASAN_OPTIONS goes too because it is set anew
    // below.
    for (const std::string& entry : environmentWithout([](const std::string& name) {
             return name == "DISPLAY" || name == "ASAN_OPTIONS" || name.rfind("TESSERIX_", 0) == 0;
         }))
        env.push_back(entry);
    // freeglut's error exit leaves its own allocations behind; they are no leak of ours.
    env.push_back("ASAN_OPTIONS=detect_leaks=0");
    // The program's path takes the place of argv[0], so the options proper start at the second
    // entry.
    std::vector<std::string> args = {path};
    args.insert(args.end(), arguments.begin(), arguments.end());

    Outcome result;
    Spawned program = spawn({.arguments = args,
                             .environment = env,
                             .out = fullOutput ? Stream::full : Stream::pipe,
                             .err = Stream::pipe});
    // ASSERT_* cannot be used in a function that returns a value, so the failure is recorded and
    // an outcome with status -1 goes back to the test, which runs on.
    if (!program.child) {
        ADD_FAILURE() << program.error;
        return result;
    }
    const Child& child = *program.child;
    // The order must match the list of pipes handed to drain(): stream 0 is standard output,
    // stream 1 standard error.
    std::string* texts[2] = {&result.out, &result.err};
    // Both pipes are read together. Reading one to its end first could hang, with the program
    // blocked on writing to the other once that is full. Output may come in pieces, hence the
    // append.
    const bool ended = drain(
        {child.out.get(), child.err.get()},
        [&](size_t stream, std::string_view bytes) { texts[stream]->append(bytes); },
        Clock::now() + 60s);
    // A program can close its outputs and still run, so the end of both pipes is not yet its exit;
    // that is waited for separately.
    if (ended) {
        if (const std::optional<int> status = waitForExit(child.pid, 60s)) {
            result.status = *status;
            return result;
        }
    }
    // Reached when the pipes stay open too long or the exit does not come. The process is stopped
    // here so that it does not outlive the test.
    ADD_FAILURE() << path << " did not end within a minute";
    stopProcess(child.pid);
    return result;
}

class ProgramCommandLine : public testing::TestWithParam<Program> {};

TEST_P(ProgramCommandLine, HelpAndVersionNeedNoDisplay)
{
    const Program& p = GetParam();
    const Outcome help = run(p.path, {"--help"}, false);
    EXPECT_EQ(describeStatus(help.status), "exit 0");
    EXPECT_EQ(help.err, "");
    // The blank after the name makes sure that the whole name was printed, not just the start of a
    // longer one.
    EXPECT_EQ(help.out.rfind("Usage: " + p.name + " ", 0), 0u) << help.out;
    std::vector<std::string> named = {"Keys:", "Escape", "man 6 " + p.name, "--version"};
    for (const char* x : {"-q, --quiet", "-display DISPLAY", "-geometry WxH+X+Y", "-iconic",
                          "-sync", "-direct", "-indirect", "-gldebug"})
        named.push_back(x);
    named.insert(named.end(), p.keys.begin(), p.keys.end());
    for (const std::string& text : named)
        EXPECT_NE(help.out.find(text), std::string::npos) << "no \"" << text << "\" in\n"
                                                           << help.out;
    for (const std::string& text : p.otherKeys)
        EXPECT_EQ(help.out.find(text), std::string::npos) << "another game's \"" << text << '"';

    // Since this text must equal that of --help, the searches above hold for it as well.
    const Outcome shortHelp = run(p.path, {"-h"}, false);
    EXPECT_EQ(describeStatus(shortHelp.status), "exit 0");
    EXPECT_EQ(shortHelp.out, help.out);

    const Outcome version = run(p.path, {"--version"}, false);
    EXPECT_EQ(describeStatus(version.status), "exit 0");
    // TESSERIX_VERSION has to be a string literal: the compiler joins it with its neighbours into
    // one.
    EXPECT_EQ(version.out, p.name + " " TESSERIX_VERSION "\n");
    EXPECT_EQ(version.err, "");
}

TEST_P(ProgramCommandLine, WhatNeitherGameNorFreeglutTakesIsAnErrorBeforeAnyDisplay)
{
    const Program& p = GetParam();
    // The bad option is met alone, between a valid option and --help, and after an option that
    // takes a value. In the second case the error must win over the help; in the third ":1" must
    // be passed over as the value of -display.
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"--bogus"}, {"-iconic", "--bogus", "--help"},
          {"-display", ":1", "--bogus"}}) {
        SCOPED_TRACE(arguments.size());
        const Outcome bogus = run(p.path, arguments, false);
        // Status 2 sets this apart from the status 1 of a display that cannot be opened, which is
        // what a run that got as far as freeglut would give.
        EXPECT_EQ(describeStatus(bogus.status), "exit 2");
        EXPECT_EQ(bogus.out, "");
        EXPECT_EQ(bogus.err,
                  p.name + ": unknown option '--bogus' (see " + p.name + " --help)\n");
    }
}

TEST_P(ProgramCommandLine, AnUnknownOptionIsEchoedOnOneLineWithNothingForTheTerminal)
{
    const Program& p = GetParam();
    // `shown` is the text after escaping, so "\\n" there is a backslash and an n. A backslash is
    // itself doubled, which keeps a typed \x1b distinct from a real escape byte. The last argument
    // is split before its "e" because a hex escape takes in every hex digit that follows it.
    const struct {
        const char* name;
        std::string argument, shown;
    } cases[] = {
        {"a line break", "--a\nb", "--a\\nb"},
        {"an escape sequence", "\x1b[31m--red", "\\x1b[31m--red"},
        {"a backslash", "--a\\x1b", "--a\\\\x1b"},
        {"a byte past ASCII", "--gr\xc3\xb6\xc3\x9f" "e", "--gr\\xc3\\xb6\\xc3\\x9fe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome r = run(p.path, {"-q", c.argument}, false);
        EXPECT_EQ(describeStatus(r.status), "exit 2");
        EXPECT_EQ(r.err,
                  p.name + ": unknown option '" + c.shown + "' (see " + p.name + " --help)\n");
    }
}

TEST_P(ProgramCommandLine, BadDebuggingValuesAreNamedOnStandardErrorAndIgnored)
{
    const Program& p = GetParam();
    const std::string frameMs =
        " ignored: it takes a whole number of milliseconds from 1 to 1000 (below 0: the real "
        "clock)\n";
    // Only the value's own message may appear, and none for accepted values, negative ones
    // included. The last case relies on run() dropping any inherited TESSERIX_FRAME_MS.
    const struct {
        const char* name;
        std::vector<std::string> environment;
        std::string err;
    } cases[] = {
        {"good values", {"TESSERIX_FRAME_MS=5", "TESSERIX_FRAMES_PER_KEY=12"}, ""},
        {"below 0, the real clock", {"TESSERIX_FRAME_MS=-1000"}, ""},
        {"not a number", {"TESSERIX_FRAME_MS=abc"}, p.name + ": TESSERIX_FRAME_MS='abc'" + frameMs},
        {"frames per key alone, and a control",
         {"TESSERIX_FRAMES_PER_KEY=1\x1b"},
         p.name + ": TESSERIX_FRAMES_PER_KEY='1\\x1b' ignored: it needs TESSERIX_FRAME_MS from 1 "
                  "to 1000\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // --version ends without a display, so standard error holds nothing but the complaints,
        // and its normal output and status show that the bad value was ignored.
        const Outcome r = run(p.path, {"--version"}, false, c.environment);
        EXPECT_EQ(describeStatus(r.status), "exit 0");
        EXPECT_EQ(r.out, p.name + " " TESSERIX_VERSION "\n");
        EXPECT_EQ(r.err, c.err);
    }
}

TEST_P(ProgramCommandLine, XOptionsAndNoArgumentsReachFreeglut)
{
    const Program& p = GetParam();
    struct XCase {
        std::vector<std::string> arguments;
        /// The display freeglut then fails to open.
        std::string display;
    };
    // An empty `display` stands for no -display option: with DISPLAY unset too, freeglut reports
    // the name as ''.
    const XCase cases[] = {
        {{}, ""},
        {{"-display", "no-such-display"}, "no-such-display"},
        // The value of -display is freeglut's, even when it looks like an option of the game.
        {{"-display", "--help"}, "--help"},
        {{"-iconic", "-sync", "-geometry", "300x200+0+0", "-gldebug"}, ""},
        // Quiet is the game's own, and glutInit leaves it alone.
        {{"-q"}, ""},
        {{"--quiet", "-display", "no-such-display"}, "no-such-display"},
    };
    for (const XCase& c : cases) {
        SCOPED_TRACE("display '" + c.display + "'");
        const Outcome r = run(p.path, c.arguments, false);
        EXPECT_EQ(describeStatus(r.status), "exit 1");
        // Also shows that "--help" after -display printed no help.
        EXPECT_EQ(r.out, "");
        // Only part of the message is compared, as its wording is freeglut's.
        EXPECT_NE(r.err.find("failed to open display '" + c.display + "'"), std::string::npos)
            << r.err;
        EXPECT_EQ(r.err.find("unknown option"), std::string::npos) << r.err;
    }
}

TEST_P(ProgramCommandLine, HelpThatCannotBeWrittenFails)
{
    const Program& p = GetParam();
    // Opening /dev/full works but every write to it fails with "no space left". With buffered
    // output that may show only at the flush, so the program has to check for it before choosing
    // its status.
    const Outcome r = run(p.path, {"--help"}, true);
    EXPECT_EQ(describeStatus(r.status), "exit 1");
    EXPECT_EQ(r.err, p.name + ": cannot write to standard output\n");
}

TEST(HelpText, WholeAsTesserix4DWritesIt)
{
    // The other two games differ only in their names, the line on the game and their keys,
    // which the test above checks.
    const Outcome help = run(gameNamed("Tesserix4D").program, {"--help"}, false);
    // The raw string starts right after the parenthesis and keeps its last line break, so the
    // comparison is byte for byte: any change to the help's wording or spacing must be made here
    // too.
    EXPECT_EQ(help.out, R"(Usage: Tesserix4D [-q] [--fullscreen] [X option]...
  or:  Tesserix4D --help | --version
A brick-breaking game in a box with four axes, x, y, z and w, seen three at a time.

Keys:
  space    launch the ball waiting on the paddle
  a/d      move the paddle along -/+ x
  w/s      move the paddle along -/+ z (away from you, towards you)
  q/e      move the paddle along -/+ w
  v        next view: XYZ, WYZ, XYW
  g        automatic paddle on or off
  r        reset the level
  l        roll a new level
  F11      fullscreen on or off
  Escape   quit

Options:
  -h, --help         print this help and exit
  --version          print the name and version and exit
  -q, --quiet        write nothing to standard output while playing
  --fullscreen       start in fullscreen (F11 switches it on and off)

X options, handed to freeglut:
  -display DISPLAY   open the window on DISPLAY in place of $DISPLAY
  -geometry WxH+X+Y  accepted; the game keeps its own window size and place
  -iconic            start with the window iconified
  -sync              make every X call synchronous, to debug
  -direct            insist on direct rendering
  -indirect          insist on rendering through the X server
  -gldebug           report OpenGL errors after every frame

The manual: man 6 Tesserix4D
)");
}

/// A row of the table of games, with the keys its help names and those it must not.
Program program(const char* name, std::vector<std::string> keys,
                std::vector<std::string> otherKeys)
{
    return {name, gameNamed(name).program, std::move(keys), std::move(otherKeys)};
}

// The lambda ends each test's name with the game's, as in
// Games/ProgramCommandLine.HelpThatCannotBeWrittenFails/Tesserix2D. GoogleTest requires these
// endings to be unique and made of letters, digits and underscores. Tesserix4D has every key in
// the table, so its second list is empty.
INSTANTIATE_TEST_SUITE_P(
    Games, ProgramCommandLine,
    testing::Values(program("Tesserix2D", {"a/d", "g "}, {"w/s", "q/e", "v "}),
                    program("Tesserix3D", {"a/d", "w/s", "g "}, {"q/e", "v "}),
                    program("Tesserix4D", {"a/d", "w/s", "q/e", "v ", "g "}, {})),
    [](const testing::TestParamInfo<Program>& game) { return game.param.name; });

}  // namespace
