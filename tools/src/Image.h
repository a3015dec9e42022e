#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "tools/src/PixelRect.h"

namespace tools {

// A picture in memory: 8-bit RGBA with straight (not premultiplied) alpha, rows top to bottom.
class Image {
  public:
    Image() = default;
    // A fully transparent picture of the given size.
    Image(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }
    bool Empty() const { return width <= 0 || height <= 0; }

    // The four bytes of the pixel at (x, y); the coordinates must lie inside the picture.
    uint8_t* At(int x, int y) { return pixels.data() + (static_cast<size_t>(y) * width + x) * 4; }
    const uint8_t* At(int x, int y) const {
        return pixels.data() + (static_cast<size_t>(y) * width + x) * 4;
    }
    // The raw bytes, width * height * 4.
    std::vector<uint8_t>& Pixels() { return pixels; }
    const std::vector<uint8_t>& Pixels() const { return pixels; }

    // The smallest rectangle holding every pixel whose alpha is above zero (empty when none).
    PixelRect AlphaBounds() const;
    // A copy of the pixels inside `rect`, which must lie inside the picture.
    Image Crop(const PixelRect& rect) const;
    // Draws `top`, a picture of the same size, over this one (straight-alpha "over").
    void DrawOver(const Image& top);

  private:
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

}  // namespace tools
