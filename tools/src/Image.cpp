#include "tools/src/Image.h"

#include <algorithm>
#include <cstring>

namespace tools {

Image::Image(int width, int height)
    : width(width), height(height), pixels(static_cast<size_t>(width) * height * 4, 0) {}

PixelRect Image::AlphaBounds() const {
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
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

Image Image::Crop(const PixelRect& rect) const {
    Image out(rect.w, rect.h);
    for (int y = 0; y < rect.h; ++y) {
        std::memcpy(out.At(0, y), At(rect.x, rect.y + y), static_cast<size_t>(rect.w) * 4);
    }
    return out;
}

}  // namespace tools
