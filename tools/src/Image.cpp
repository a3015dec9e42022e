/*
 * Holds a picture as four bytes per pixel, alpha last, starting fully transparent. AlphaBounds
 * finds the box around the visible pixels, Crop copies a box out, and DrawOver blends another
 * image on top in place.
 */
#include "tools/src/Image.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace tools {

Image::Image(int width, int height)
    : width(width), height(height), pixels(static_cast<size_t>(width) * height * 4, 0) {}

PixelRect Image::AlphaBounds() const {
    // The minimums start too high and the maximums too low, so the first visible pixel sets them
    // all; maxX still at -1 means there was none.
    int minX = width, minY = height, maxX = -1, maxY = -1;
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = At(0, y);
        int first = -1, last = -1;
        for (int x = 0; x < width; ++x) {
            if (row[x * 4 + 3] != 0) {
                if (first < 0) first = x;
                last = x;
            }
        }
        if (first < 0) continue;
        minX = std::min(minX, first);
        maxX = std::max(maxX, last);
        minY = std::min(minY, y);
        maxY = y;
    }
    if (maxX < 0) return {};
    // The bounds are inclusive, hence the + 1: columns 2 to 5 give a width of 4.
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

Image Image::Crop(const PixelRect& rect) const {
    Image out(rect.w, rect.h);
    for (int y = 0; y < rect.h; ++y) {
        // Rows are copied without a bounds check, so `rect` must lie inside the image.
        std::memcpy(out.At(0, y), At(rect.x, rect.y + y), static_cast<size_t>(rect.w) * 4);
    }
    return out;
}

void Image::DrawOver(const Image& top) {
    for (int y = 0; y < height && y < top.height; ++y) {
        for (int x = 0; x < width && x < top.width; ++x) {
            const uint8_t* t = top.At(x, y);
            uint8_t* o = At(x, y);
            float ta = t[3] / 255.0f, ba = o[3] / 255.0f;
            float a = ta + ba * (1.0f - ta);
            // Both pixels are transparent, and going on would divide by zero.
            if (a <= 0.0f) continue;
            for (int i = 0; i < 3; ++i) {
                // Colours are not premultiplied, so each is weighted by its alpha and the sum
                // divided by the result's: 255 at alpha 128 over an opaque 0 gives 128.
                float value = (t[i] * ta + o[i] * ba * (1.0f - ta)) / a;
                o[i] = static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
            }
            o[3] = static_cast<uint8_t>(std::lround(a * 255.0f));
        }
    }
}

}  // namespace tools
