// What a frame shows, worked out without OpenGL: colours, the rectangles' corners and the
// aspect ratio.
#pragma once

#include "objects.h"

#include <array>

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
