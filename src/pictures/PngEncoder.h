#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Texture;
}

// Encodes a picture held as straight RGBA bytes into PNG bytes in memory (libpng): as RGB,
// dropping the alpha, for opaque pictures, or as RGBA.
class PngEncoder {
  public:
    // The deflate level of the pictures (zlib's 1 to 9).
    static constexpr int CompressionLevel = 3;
    // Which channels the file keeps.
    enum class Channels { Rgb, Rgba };

    // The PNG bytes of `width` x `height` pixels of RGBA (`rgba`, top row first); nothing when
    // the size is wrong or libpng fails (`error` says why).
    static std::optional<std::vector<uint8_t>> Encode(const uint8_t* rgba, int width, int height,
                                                      Channels channels, std::string& error);
    // The same for a texture's pixels.
    static std::optional<std::vector<uint8_t>> Encode(const engine::Texture& picture,
                                                      Channels channels, std::string& error);
};
