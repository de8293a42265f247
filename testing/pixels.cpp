/*
 * Reads a rectangle of a window from the X server into RGB values of 0 to 255, which can then be
 * counted or written out as a binary PPM. The conversion goes by the colour masks of the image
 * received, not by a fixed pixel layout.
 */
#include "pixels.h"

#include <gtest/gtest.h>

#include <X11/Xutil.h>

#include <algorithm>
#include <fstream>

namespace wintest {

long Image::count(const std::function<bool(const Rgb&)>& match) const
{
    return std::count_if(pixels.begin(), pixels.end(), match);
}

void Image::save(const std::string& path) const
{
    std::ofstream file(path, std::ios::binary);
    file << "P6\n" << width << ' ' << height << "\n255\n";
    for (const Rgb& p : pixels)
        file.put(static_cast<char>(p.r)).put(static_cast<char>(p.g)).put(static_cast<char>(p.b));
}

Image capture(Display* display, Window window, Region r)
{
    Image image;
    XImage* x = XGetImage(display, window, r.x, r.y, static_cast<unsigned>(r.width),
                          static_cast<unsigned>(r.height), AllPlanes, ZPixmap);
    if (!x) {
        ADD_FAILURE() << "XGetImage failed";
        return image;
    }
    const auto channel = [](unsigned long pixel, unsigned long mask) {
        // The mask's lowest set bit gives the shift, so the mask must not be zero. For the mask
        // 0xf800 the shift is 11 and `top` is 31, and a raw 16 becomes 16 * 255 / 31 = 131.
        const int shift = __builtin_ctzl(mask);
        const unsigned long top = mask >> shift;
        return static_cast<int>(((pixel & mask) >> shift) * 255 / top);
    };
    image.width = r.width;
    image.height = r.height;
    image.pixels.reserve(static_cast<size_t>(r.width * r.height));
    for (int y = 0; y < r.height; ++y)
        for (int px = 0; px < r.width; ++px) {
            const unsigned long p = XGetPixel(x, px, y);
            image.pixels.push_back(
                {channel(p, x->red_mask), channel(p, x->green_mask), channel(p, x->blue_mask)});
        }
    // Frees the pixel data along with the XImage.
    XDestroyImage(x);
    return image;
}

}  // namespace wintest
