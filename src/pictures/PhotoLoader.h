#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>

namespace engine {
class Texture;
}

// Loads a photo picked from the gallery without ever holding more than it may: the picture's
// size is read from its header first, pictures above MaxPixels are refused, and what is loaded
// is shrunk to fit the texture limit.
class PhotoLoader {
  public:
    // The most pixels a photo may have (64 megapixels).
    static constexpr int64_t MaxPixels = 64'000'000;
    // The longest side a photo keeps when the renderer allows more: enough for a picture of
    // twice a full-HD screen.
    static constexpr int MaxSide = 4096;

    // The photo at `path`, its longest side at most `maxSide`; null with a log line when it
    // cannot be read ("Couldn't load texture from <path>") or is too large.
    static std::shared_ptr<engine::Texture> Load(const std::filesystem::path& path, int maxSide);
    // The same, fitted to TextureLimit().
    static std::shared_ptr<engine::Texture> Load(const std::filesystem::path& path);
    // The longest side a photo may keep: the renderer's largest texture, at most MaxSide.
    static int TextureLimit();

    // A picture's size shrunk, keeping its shape, until neither side exceeds `maxSide` (at
    // least one pixel a side); unchanged when it fits.
    struct Size {
        int width = 0;
        int height = 0;
        bool operator==(const Size&) const = default;
    };
    static Size Fitted(int width, int height, int maxSide);
};
