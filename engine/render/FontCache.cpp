/*
 * Keeps opened fonts in a map keyed by path, size and slant, starting SDL_ttf when a font is first
 * needed. The cache owns the fonts: callers borrow the pointer, which Clear makes invalid.
 */
#include "engine/render/FontCache.h"

#include <map>
#include <set>
#include <tuple>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct Fonts {
    std::map<std::tuple<std::string, int, bool>, TTF_Font*> open;
    std::set<std::string> failed;
    uint64_t generation = 1;
    // Fonts may only be closed while SDL_ttf is running.
    ~Fonts() {
        if (TTF_WasInit())
            for (auto& [k, f] : open) TTF_CloseFont(f);
    }
};

Fonts& Get() {
    static Fonts fonts;
    return fonts;
}

}  // namespace

TTF_Font* FontCache::Get(const std::string& path, int pixelSize, bool italic) {
    Fonts& fonts = engine::Get();
    // Done before the key is made, so that sizes 0 and 1 share one entry.
    if (pixelSize < 1) pixelSize = 1;
    const auto key = std::make_tuple(path, pixelSize, italic);
    if (auto it = fonts.open.find(key); it != fonts.open.end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::ErrorF("SDL_ttf could not start: {}", TTF_GetError());
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        // Only the log line is limited to once per path; opening is tried again on each call.
        if (fonts.failed.insert(path).second)
            Log::ErrorF("Font '{}' could not be opened: {}", path, TTF_GetError());
        return nullptr;
    }
    if (italic) TTF_SetFontStyle(font, TTF_STYLE_ITALIC);
    fonts.open[key] = font;
    return font;
}

void FontCache::Clear() {
    Fonts& fonts = engine::Get();
    for (auto& [k, f] : fonts.open) TTF_CloseFont(f);
    fonts.open.clear();
    fonts.failed.clear();
    ++fonts.generation;
}

uint64_t FontCache::Generation() {
    return engine::Get().generation;
}

}  // namespace engine
