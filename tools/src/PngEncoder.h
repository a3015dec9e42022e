#pragma once

#include <string>

#include "tools/src/Image.h"

namespace tools {

// Encodes pictures as PNG files (stb_image_write with zlib's deflate for smaller pages).
class PngEncoder {
  public:
    // The PNG file bytes of `image`; empty when encoding fails.
    static std::string Encode(const Image& image);
};

}  // namespace tools
