// What a frame shows, worked out without OpenGL: the order of drawing, colours, the
// rectangles' corners and the aspect ratio.
#pragma once

#include "objects.h"

#include <array>

/// Draws the objects for real. The program installs one that draws with OpenGL; with none
/// installed, drawing does nothing, so the logic runs without a window.
class Painter {
public:
    virtual ~Painter() = default;
    virtual void paint(const Ball& ball) = 0;
    virtual void paint(const Wall& wall) = 0;
    virtual void paint(const Brick& brick) = 0;
    virtual void paint(const Paddle& paddle) = 0;
};

extern Painter* thePainter;

/// Draws the ball, the paddle, the walls and the bricks of `theZone`, in that order: with no
/// depth buffer whatever comes later covers what came before.
void drawScene();

struct Colour {
    float r, g, b;

    bool operator==(const Colour&) const = default;
};

constexpr Colour black{0, 0, 0};
constexpr Colour blue{0, 0, 1};
constexpr Colour green{0, 1, 0};
constexpr Colour red{1, 0, 0};
constexpr Colour yellow{1, 1, 0};

/// The floor is blue, every other wall black.
Colour wallColour(int side);

/// A corner of a rectangle in the plane z = 0.
struct Corner {
    float x, y;
};

/// The four corners of an object's rectangle in drawing order: top left, top right, bottom
/// right, bottom left.
std::array<Corner, 4> corners(const Object& object);

/// Width over height of a window, one shrunk to no height taken as one pixel high.
double aspect(int width, int height);
