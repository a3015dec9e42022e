#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Decodes PNG pictures with libpng straight into straight-alpha RGBA bytes (top row first): the
// whole picture in one buffer of its final size, or only a rectangle of it, reading the rows
// down to the rectangle's last one and keeping none of the others.
class PngDecoder {
  public:
    // A rectangle of a picture, in pixels from its top left corner.
    struct Box {
        int x = 0, y = 0, w = 0, h = 0;
    };

    // The size the header gives, or nothing when the bytes do not start like a PNG.
    static std::optional<std::pair<int, int>> Size(const std::string& bytes);
    // Every pixel; nothing when the bytes do not decode (`error` says why).
    static std::optional<std::vector<uint8_t>> Decode(const std::string& bytes, int& width,
                                                      int& height, std::string& error);
    // The pixels of the rectangle (x, y, w, h), which must lie inside the picture, w * h * 4
    // bytes; nothing when the bytes do not decode.
    static std::optional<std::vector<uint8_t>> DecodeRect(const std::string& bytes, int x, int y,
                                                          int w, int h, std::string& error);
    // The pixels of each of `boxes` (all inside the picture), w * h * 4 bytes each, read in one
    // pass down to the lowest box's last row; nothing when the bytes do not decode.
    static std::optional<std::vector<std::vector<uint8_t>>> DecodeRects(
        const std::string& bytes, const std::vector<Box>& boxes, std::string& error);
};

}  // namespace engine
