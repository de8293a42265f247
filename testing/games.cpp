#include "games.h"

namespace wintest {
namespace {

bool isWhite(const Rgb& p)
{
    return p.r > 240 && p.g > 240 && p.b > 240;
}

/// The floor's top in 3D and 4D: blue, whatever the lighting adds, with little red or green.
bool isFloorBlue(const Rgb& p)
{
    return p.b >= 100 && p.r < 60 && p.g < 60;
}

}  // namespace

// Each icon's pixel is one that shows the game: 2D's green ball, 3D's red paddle, 4D's dark
// blue floor.
const Game games[3] = {
    {"Tesserix2D", TESSERIX2D_PROGRAM, "Tesserix 2D", 0, isWhite, 74, 72, 0x00dd00,
     TESSERIX2D_DESKTOP_ENTRY},
    {"Tesserix3D", TESSERIX3D_PROGRAM, "Tesserix 3D", 3, isFloorBlue, 64, 108, 0xff0000,
     TESSERIX3D_DESKTOP_ENTRY},
    {"Tesserix4D", TESSERIX4D_PROGRAM, "Tesserix 4D", 1, isFloorBlue, 25, 114, 0x000080,
     TESSERIX4D_DESKTOP_ENTRY},
};

const Game& gameNamed(std::string_view name)
{
    for (const Game& game : games)
        if (game.name == name)
            return game;
    ADD_FAILURE() << "no game called " << name;
    return games[0];
}

}  // namespace wintest
