// The window's pixels as a test sees them: colours, images read back from the X server, and
// where a point of the games' plane z = 0 shows.
#pragma once

// gtest before Xlib, whose macros None and Bool would break it.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <cmath>
#include <cstddef>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace wintest {

struct Rgb {
    int r, g, b;

    bool operator==(const Rgb&) const = default;
};

/// A copy of some of the window's pixels, top row first.
struct Image {
    int width = 0, height = 0;
    std::vector<Rgb> pixels;

    const Rgb& at(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }

    long count(const std::function<bool(const Rgb&)>& match) const;

    /// Writes a PPM, to look at when a check on the picture fails.
    void save(const std::string& path) const;
};

/// A rectangle of the window, in image coordinates: from the top-left corner, y down.
struct Region {
    int x, y, width, height;
};

/// The pixels of `region` of `window`, as the server has them now; an empty image, and a
/// test failure, if it cannot read them.
Image capture(Display* display, Window window, Region region);

/// Where a point of the plane z = 0 shows in the window: every game's camera looks at
/// (3, 2.5, 0) from 5 units in front with a 60 degree field of view.
struct Projection {
    double width, height;

    double pixelsPerUnit() const { return height / 2 / (5 * std::tan(std::numbers::pi / 6)); }
    int column(double x) const { return static_cast<int>(width / 2 + (x - 3) * pixelsPerUnit()); }
    int line(double y) const { return static_cast<int>(height / 2 - (y - 2.5) * pixelsPerUnit()); }
};

}  // namespace wintest
