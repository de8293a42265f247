// What a frame shows, worked out without OpenGL: the order of drawing, the views, the hidden
// walls, the shadow rings and the console line.
#pragma once

#include "objects.h"

#include <iosfwd>

class GameZone;

/// Draws the objects for real, each through the view it is handed. The program installs one
/// that draws with OpenGL; with none installed, drawing does nothing, so the logic runs without
/// a window.
class Painter {
public:
    virtual ~Painter() = default;
    virtual void paint(const Ball& ball, int view) = 0;
    virtual void paint(const Wall& wall, int view) = 0;
    virtual void paint(const Brick& brick, int view) = 0;
    virtual void paint(const Paddle& paddle, int view) = 0;
    /// The key help and the name of `view` over the scene.
    virtual void paintHud(int view) = 0;
};

extern Painter* thePainter;

/// Writes the console line, then draws the ball, the walls the view shows, the bricks, the
/// overlay and last the paddle of `theZone`, all through the zone's view.
void drawScene();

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

/// Calls `ring(rho)` for each radius of the shadow's rings for a ball of `radius`: rho goes
/// from 0 in steps of radius / 15, added up in single precision, for as long as rho < radius,
/// and a radius that is not positive has none. Nothing is stored, so a frame allocates nothing
/// for its shadow.
template <typename Ring>
void forEachShadowRing(float radius, Ring ring)
{
    for (float rho = 0; rho < radius; rho += radius / 15)
        ring(rho);
}

/// Height of the shadow's rings in their own frame: on the paddle's top while the ball is over
/// it, on the floor otherwise. It is applied twice, by a translation and by the vertices.
float shadowHeight(const Ball& ball);

/// The frame's diagnostic line: ball w, paddle w, ball x, high-w wall x, ball y, its y, ball z,
/// its z.
void writeDiagnostics(std::ostream& out, const GameZone& zone);
