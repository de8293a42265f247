// The three games as the tests of all three programs know them: one row a game, so that every
// such test goes over the same table.
#pragma once

#include <gtest/gtest.h>

#include "pixels.h"

#include <ostream>
#include <string>
#include <string_view>

namespace wintest {

struct Game {
    /// The program's name, which names the test cases: "Tesserix4D".
    const char* name;
    /// Where the built program is.
    const char* program;
    /// Its window's title.
    const char* title;
    /// The lines it writes to standard output a frame; 0 for a game that writes none.
    long linesPerFrame;
    /// A colour that covers over 20,000 pixels once the first frame is on screen, and none
    /// before: the floor's blue, or in 2D, whose floor is too thin a strip, the white ground.
    bool (*firstFrameColour)(const Rgb&);
    /// A pixel of the window's icon, and its colour there as 0xRRGGBB.
    int iconX, iconY;
    unsigned long iconColour;
    /// The path of the game's desktop entry.
    const char* desktopEntry;
};

/// Tesserix2D, Tesserix3D and Tesserix4D.
extern const Game games[3];

/// The row of the game called `name`; a test failure and the first row if there is none.
const Game& gameNamed(std::string_view name);

/// Shows a game by its name in test output.
inline void PrintTo(const Game& game, std::ostream* out)
{
    *out << game.name;
}

/// Names the instances of a test over the table after each game.
struct GameName {
    std::string operator()(const testing::TestParamInfo<Game>& info) const
    {
        return info.param.name;
    }
};

}  // namespace wintest
