// What a frame shows, worked out without OpenGL: the views, hidden walls, shadow rings and
// the console line.
#pragma once

#include "objects.h"

#include <iosfwd>
#include <vector>

class GameZone;

/// An object's box as drawn in a view: L..R across, B..T up, F..N into the screen.
struct DrawnBox {
    float L, R, T, B, N, F;
};

/// Maps the four-axis box onto the three drawn axes: view 0 shows x, y, z; view 1 w, y, z;
/// view 2 x, y and w drawn into the screen (a larger w lies farther away).
DrawnBox drawnBox(const Object& object, int view);

/// The walls of the axis a view leaves out, and the one on the near side of its depth axis.
bool isWallHidden(int side, int view);

/// Width over height of a window, one shrunk to no height taken as one pixel high.
double aspect(int width, int height);

/// "XYZ", "WYZ" or "XYW".
const char* viewLabel(int view);

/// Radii of the shadow's rings for a ball of `radius`: from 0 in steps of radius / 15.
std::vector<float> shadowRingRadii(float radius);

/// The diagnostic line: ball w, paddle w, ball x, high-w wall x, ball y, its y, ball z, its z.
void writeConsoleLine(std::ostream& out, const GameZone& zone);
