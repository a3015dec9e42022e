// Fuzz target: arbitrary text read as an atlas sheet.
//
// The sheet may name two pages that exist, "a.png" (4x4) and "b.png" (8x2); any other page is
// missing. Besides the sanitizers, it checks what the atlas promises for any sheet: a sheet
// that does not parse as a JSON object with "frames" yields null, every listed name yields its
// sprite, and each sprite can be hit-tested and baked through a colour material.

#include <SDL.h>
#include <SDL_image.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialBaker.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

// A PNG of `w` x `h` pixels whose alpha falls across the rows.
std::string EncodedPage(int w, int h) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    auto* px = static_cast<uint8_t*>(surface->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = px + y * surface->pitch + x * 4;
            p[0] = static_cast<uint8_t>(x * 40);
            p[1] = static_cast<uint8_t>(y * 60);
            p[2] = 128;
            p[3] = static_cast<uint8_t>(255 - y * 50);
        }
    std::string bytes(4096, '\0');
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    IMG_SavePNG_RW(surface, out, 0);
    bytes.resize(static_cast<size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    SDL_FreeSurface(surface);
    return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string pageA = EncodedPage(4, 4);
    static const std::string pageB = EncodedPage(8, 2);
    static const bool quiet = [] {
        engine::Log::SetConsole(false);
        return true;
    }();
    (void)quiet;

    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto readPage = [](const std::string& image) -> std::optional<std::string> {
        if (image == "a.png") return pageA;
        if (image == "b.png") return pageB;
        return std::nullopt;
    };
    auto atlas = engine::SpriteAtlas::Parse("Fuzz", text, readPage, "Fuzz.json");
    const nlohmann::json sheet = nlohmann::json::parse(text, nullptr, false);
    const bool wellFormed =
        sheet.is_object() && sheet.contains("frames") && sheet["frames"].is_object();
    Check((atlas != nullptr) == wellFormed);
    if (atlas) {
        Check(atlas->SpriteNames().size() == atlas->SpriteCount());
        for (const std::string& name : atlas->SpriteNames()) {
            auto sprite = atlas->GetSprite(name);
            Check(sprite && sprite->Name() == name && sprite->GetTexture());
            for (float u : {0.0f, 0.25f, 0.5f, 0.99f})
                for (float v : {0.0f, 0.5f, 0.99f}) {
                    const float alpha = sprite->AlphaAtNormalized({u, v});
                    Check(alpha >= 0 && alpha <= 1);
                }
            engine::Material material(engine::Material::ColorVariation);
            material.SetTexture("_Color1Tex", sprite->GetTexture());
            material.SetVector("_Color1TexAtlasOffset", {0, 0, 1, 1});
            material.SetVector("_Color1TexAtlasRect", sprite->UvBounds());
            material.SetColor("_Color1", {0.9f, 0.4f, 0.2f, 1});
            auto baked = engine::MaterialBaker::Bake(*sprite, material);
            if (baked)
                Check(baked->Pixels().size() ==
                      static_cast<size_t>(baked->Width()) * baked->Height() * 4);
        }
    }
    engine::Log::Clear();
    return 0;
}
