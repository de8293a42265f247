// What a frame shows, worked out without OpenGL: the order of drawing, the hidden wall, the drawn
// boxes, the shadow rings and the diagnostic lines.
#pragma once

#include "objects.h"

#include <iosfwd>

class GameZone;

/// Draws the objects for real. The program installs one that draws with OpenGL; with none
/// installed, drawing does nothing, so the logic runs without a window.
class Painter {
public:
    virtual ~Painter() = default;
    virtual void paint(const Ball& ball) = 0;
    virtual void paint(const Wall& wall) = 0;
    virtual void paint(const Brick& brick) = 0;
    virtual void paint(const Paddle& paddle) = 0;
    /// The key help over the scene.
    virtual void paintHud() = 0;
};

extern Painter* thePainter;

/// Draws ball, walls but the front one, bricks, the overlay and last the paddle of `theZone`.
void drawScene();

/// An object's box as drawn: L..R across, B..T up, F..N into the screen.
struct DrawnBox {
    float L, R, T, B, N, F;
};

DrawnBox drawnBox(const Object& object);

/// The front wall stands between the camera and the zone, so it is never drawn.
bool isWallDrawn(int side);

/// Width over height of a window, one shrunk to no height taken as one pixel high.
double aspect(int width, int height);

/// Calls `ring(rho)` for each radius of the shadow's rings for a ball of `radius`: rho goes
/// from 0 in steps of radius / 15, added up in single precision, for as long as rho <= radius,
/// and a radius that is not positive has none. Nothing is stored, so a frame allocates nothing
/// for its shadow.
template <typename Ring>
void forEachShadowRing(float radius, Ring ring)
{
    for (float rho = 0; 0 < radius && rho <= radius; rho += radius / 15)
        ring(rho);
}

/// Height of the shadow's rings in their own frame: on the paddle's top while the ball is over
/// it, on the floor otherwise. It is applied twice, by a translation and by the vertices.
float shadowHeight(const Ball& ball);

/// The frame's three diagnostic lines: the right wall's x, y and z beside the ball's right face,
/// underside and near face; then the paddle's z, left open for the next frame's first line.
void writeDiagnostics(std::ostream& out, const GameZone& zone);
