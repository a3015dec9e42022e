#pragma once

namespace tools {

// An axis-aligned rectangle of whole pixels, top-left origin.
struct PixelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    // True when the rectangle covers no pixel.
    bool Empty() const { return w <= 0 || h <= 0; }
    bool operator==(const PixelRect&) const = default;
};

}  // namespace tools
