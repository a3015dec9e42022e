#pragma once

#include <SDL_ttf.h>

#include <cstdint>
#include <string>

namespace engine {

// Open fonts by file and pixel size, shared by every text. Starts SDL_ttf on first use.
class FontCache {
  public:
    // The font at that size, slanted when `italic` (SDL_ttf's synthetic italic), or null (logged
    // once per file) when it cannot be opened.
    static TTF_Font* Get(const std::string& path, int pixelSize, bool italic = false);
    // Closes every font; texts render again afterwards.
    static void Clear();
    // Counts Clear calls: a text rendered in an older generation renders again.
    static uint64_t Generation();
};

}  // namespace engine
