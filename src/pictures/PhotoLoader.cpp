/*
 * Loads a photo file into an RGBA texture that fits the renderer's limits. Load checks the stated
 * size before decoding, refuses photos with too many pixels, and shrinks the rest to the size
 * Fitted gives. Each failure is logged and returns null.
 */
#include "pictures/PhotoLoader.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_HDR
#define STBI_NO_LINEAR
#include <stb/stb_image.h>
#define STB_IMAGE_RESIZE_STATIC
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#include <stb/stb_image_resize.h>
#pragma GCC diagnostic pop

PhotoLoader::Size PhotoLoader::Fitted(int width, int height, int maxSide) {
    // One factor scales both sides: 4000x1000 with a limit of 1000 gives 0.25, so 1000x250.
    // Fractions are cut off, and a side that would reach 0 is kept at 1, as with 8000x3 at the
    // same limit. A limit of 0 or less means no shrinking.
    const int longest = std::max(width, height);
    if (maxSide <= 0 || longest <= maxSide) return {width, height};
    const double s = double(maxSide) / double(longest);
    return {std::max(1, int(width * s)), std::max(1, int(height * s))};
}

int PhotoLoader::TextureLimit() {
    // Falls back to MaxSide without a renderer, when the query fails, or when a reported side is
    // 0. A 0 let through here would reach Fitted, which reads it as no limit.
    SDL_RendererInfo info{};
    if (SDL_Renderer* renderer = engine::Renderer::Current();
        renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.max_texture_width > 0 &&
        info.max_texture_height > 0)
        return std::min({info.max_texture_width, info.max_texture_height, MaxSide});
    return MaxSide;
}

std::shared_ptr<engine::Texture> PhotoLoader::Load(const std::filesystem::path& path) {
    return Load(path, TextureLimit());
}

std::shared_ptr<engine::Texture> PhotoLoader::Load(const std::filesystem::path& path, int maxSide) {
    const std::string name = path.string();
    int width = 0, height = 0, channels = 0;
    // Reads the dimensions without decoding, so an oversized photo is refused before memory is
    // taken for its pixels.
    if (!stbi_info(name.c_str(), &width, &height, &channels) || width <= 0 || height <= 0) {
        engine::Log::Info("Couldn't load texture from " + name);
        return nullptr;
    }
    // Widened before multiplying, since 50000x50000 is 2.5 billion and would overflow a 32-bit
    // int.
    if (int64_t(width) * height > MaxPixels) {
        engine::Log::WarningF("Photo {} is {}x{}, above {} megapixels: not loaded", name, width,
                              height, MaxPixels / 1'000'000);
        return nullptr;
    }
    // Asks for four channels whatever the file holds, which matches the four bytes per pixel used
    // below.
    std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
        stbi_load(name.c_str(), &width, &height, &channels, 4), stbi_image_free);
    if (!decoded) {
        engine::Log::Info("Couldn't load texture from " + name);
        return nullptr;
    }
    const Size fitted = Fitted(width, height, maxSide);
    std::vector<uint8_t> pixels(size_t(fitted.width) * size_t(fitted.height) * 4);
    if (fitted == Size{width, height}) {
        std::copy_n(decoded.get(), pixels.size(), pixels.data());
    } else {
        // Shrinks in linear light with straight alpha, as the photo's colours are meant.
        stbir_resize_uint8_srgb(decoded.get(), width, height, 0, pixels.data(), fitted.width,
                                fitted.height, 0, 4, 3, 0);
        engine::Log::InfoF("Photo {} shrunk from {}x{} to {}x{}", name, width, height, fitted.width,
                           fitted.height);
    }
    // Frees the full-size decode before the texture is built, to keep peak memory down.
    decoded.reset();
    return std::make_shared<engine::Texture>(name, fitted.width, fitted.height, std::move(pixels));
}
