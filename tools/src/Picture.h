#pragma once

#include <array>
#include <optional>
#include <string>

#include "tools/src/Image.h"
#include "tools/src/PixelRect.h"

namespace tools {

// One named sprite ready for packing: its trimmed pixels and where they lie in the
// untrimmed picture.
struct Picture {
    // Sprite name in the atlas (the source file name without extension).
    std::string name;
    // The pixels inside `trim`.
    Image pixels;
    // Where `pixels` lie in the untrimmed picture.
    PixelRect trim;
    // Size of the untrimmed picture.
    int sourceWidth = 0;
    int sourceHeight = 0;
    // Nine-slice border in untrimmed picture pixels (left, bottom, right, top), when it has one.
    std::optional<std::array<int, 4>> border;

    // Builds a picture from an untrimmed image, cutting away fully transparent borders.
    // A picture with no visible pixel keeps one transparent pixel at its top-left corner.
    static Picture Trimmed(std::string name, const Image& untrimmed);
};

}  // namespace tools
