// Every game started as a player may start it (plainly, with its standard output closed, from
// its desktop entry, with a setting mistyped) and ended by Escape, held or tapped within one
// frame, with exit status 0.
#include "games.h"
#include "window_harness.h"

#include <X11/keysym.h>

#include <algorithm>
#include <sstream>
#include <string>

namespace {

using namespace wintest;

/// A game from the table in its own server, once its first frame is on screen.
class Launched : public GameWindowTest, public testing::WithParamInterface<Game> {
protected:
    Launched()
        : GameWindowTest(GetParam().program, GetParam().title,
                         GetParam().linesPerFrame ? 2 : 0,
                         std::max(GetParam().linesPerFrame, 1L))
    {
    }

    void SetUp() override
    {
        GameWindowTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(firstFrame(GetParam().firstFrameColour)) << "the first frame never showed";
    }
};

TEST_P(Launched, EscapeEndsTheGame)
{
    expectEscapeEndsTheGame();
    // A game whose frames write nothing writes nothing at its end either.
    if (GetParam().linesPerFrame == 0) {
        EXPECT_EQ(game.output(), "");
    }
}

TEST_P(Launched, ATapOfEscapeEndsTheGame)
{
    expectEscapeTapEndsTheGame();
}

INSTANTIATE_TEST_SUITE_P(, Launched, testing::ValuesIn(games), GameName());

/// The game started with its standard output closed, as `Tesserix3D >&-` does: no lines to
/// count frames by, so the picture tells whether frames go on.
class ClosedOutput : public GameWindowTest, public testing::WithParamInterface<Game> {
protected:
    ClosedOutput() : GameWindowTest(GetParam().program, GetParam().title, 0)
    {
        closedOutput = true;
    }
};

TEST_P(ClosedOutput, FramesGoOnAndEscapeEndsTheGame)
{
    expectFramesGoOnAndEscapeEndsTheGame(GetParam().firstFrameColour);
}

INSTANTIATE_TEST_SUITE_P(, ClosedOutput, testing::ValuesIn(games), GameName());

/// The game started as its desktop entry starts it, from a menu or a dock: with the arguments
/// of the entry's Exec line. It then writes nothing, so frames are told by the picture.
class MenuLaunch : public GameWindowTest, public testing::WithParamInterface<Game> {
protected:
    MenuLaunch() : GameWindowTest(GetParam().program, GetParam().title, 0)
    {
        // The entries' Exec lines have no quoting and no field codes: words split at blanks.
        std::istringstream exec(desktopEntryValue(GetParam().desktopEntry, "Exec"));
        std::string word;
        exec >> word;
        EXPECT_EQ(word, GetParam().name) << GetParam().desktopEntry << " starts another program";
        while (exec >> word)
            arguments.push_back(word);
    }
};

TEST_P(MenuLaunch, TheWindowIsTheEntrysWithTheGamesIcon)
{
    const Game& launched = GetParam();
    // The game sets them one after another, and the window may show in between.
    WindowIdentity shown;
    waitUntil([&] {
        shown = identity();
        return !shown.windowClass.empty() && shown.pid && !shown.icon.empty();
    });
    EXPECT_EQ(shown.instance, launched.name);
    const std::string entryClass = desktopEntryValue(launched.desktopEntry, "StartupWMClass");
    EXPECT_EQ(entryClass, launched.name) << "the StartupWMClass of " << launched.desktopEntry;
    EXPECT_EQ(shown.windowClass, entryClass);
    EXPECT_EQ(shown.pid, game.id());
    ASSERT_EQ(shown.iconWidth, 128);
    ASSERT_EQ(shown.iconHeight, 128);
    EXPECT_EQ(shown.iconAt(0, 0) >> 24, 0u) << "the icon's corner is not transparent";
    const int x = launched.iconX, y = launched.iconY;
    const unsigned long pixel = shown.iconAt(x, y), opaque = launched.iconColour;
    EXPECT_EQ(pixel >> 24, 255u) << "the icon is not opaque at " << x << ", " << y;
    for (int shift : {16, 8, 0}) {
        const auto channel = static_cast<double>(pixel >> shift & 255);
        const auto expected = static_cast<double>(opaque >> shift & 255);
        EXPECT_NEAR(channel, expected, 8)
            << "at " << x << ", " << y << " the icon is " << std::hex << pixel << ", not "
            << opaque;
    }
}

TEST_P(MenuLaunch, PlaysWritingNothing)
{
    expectFramesGoOnAndEscapeEndsTheGame(GetParam().firstFrameColour);
    // Once the game has ended, everything it wrote has been read.
    EXPECT_EQ(game.output(), "");
}

INSTANTIATE_TEST_SUITE_P(, MenuLaunch, testing::ValuesIn(games), GameName());

/// The game started with a switch set to what it does not take: it says so on standard error
/// and plays on as if the switch were not set.
class MistypedSwitch : public GameWindowTest, public testing::WithParamInterface<Game> {
protected:
    MistypedSwitch() : GameWindowTest(GetParam().program, GetParam().title, 0)
    {
        environment = {"TESSERIX_NO_CULL=yes"};
    }
};

TEST_P(MistypedSwitch, IsNamedOnOneLineAndTheGamePlaysOn)
{
    expectFramesGoOnAndEscapeEndsTheGame(GetParam().firstFrameColour);
    // Once the game has ended, everything it wrote has been read.
    const std::vector<std::string> lines = game.errorLines();
    std::vector<std::string> naming;
    std::copy_if(lines.begin(), lines.end(), std::back_inserter(naming),
                 [](const std::string& line) {
                     return line.find("TESSERIX_NO_CULL") != std::string::npos;
                 });
    ASSERT_EQ(naming.size(), 1u) << "standard error:\n" << game.errorOutput();
    const std::string expected =
        std::string(GetParam().name) + ": TESSERIX_NO_CULL='yes' ignored: ";
    EXPECT_EQ(naming[0].rfind(expected, 0), 0u) << naming[0];
}

INSTANTIATE_TEST_SUITE_P(, MistypedSwitch, testing::ValuesIn(games), GameName());

}  // namespace
