/*
 * Holds pictures as tightly packed RGBA bytes and loads, saves, cuts, shrinks and compares them.
 * Load brings whatever SDL_image decodes into that layout, so the other methods find the pixel at
 * (x, y) at byte (y * width + x) * 4 without minding source formats or row padding. Crop and
 * Downscaled write their result into another picture with its own size and bytes.
 */
#include "ScriptImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>

bool ScriptImage::Load(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return false;
    // RGBA32 names a byte order, red first in memory, on little- and big-endian machines alike.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return false;
    width = rgba->w;
    height = rgba->h;
    pixels.resize(size_t(width) * height * 4);
    for (int row = 0; row < height; ++row) {
        // A surface row may be padded, so pitch can exceed width * 4; copying row by row leaves
        // the padding out.
        const auto* from = static_cast<const uint8_t*>(rgba->pixels) + size_t(row) * rgba->pitch;
        std::copy(from, from + size_t(width) * 4, pixels.begin() + size_t(row) * width * 4);
    }
    SDL_FreeSurface(rgba);
    return true;
}

bool ScriptImage::Save(const std::string& path) const {
    // The surface only borrows the pixel bytes, so freeing it below leaves them with this picture.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(pixels.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return ok;
}

bool ScriptImage::Crop(int x, int y, int w, int h, ScriptImage& out) const {
    if (x < 0 || y < 0 || w <= 0 || h <= 0 || x + w > width || y + h > height) return false;
    out.width = w;
    out.height = h;
    out.pixels.resize(size_t(w) * h * 4);
    for (int row = 0; row < h; ++row) {
        const auto from = pixels.begin() + (size_t(y + row) * width + x) * 4;
        std::copy(from, from + size_t(w) * 4, out.pixels.begin() + size_t(row) * w * 4);
    }
    return true;
}

ScriptImage ScriptImage::Downscaled(int factor) const {
    ScriptImage out;
    out.width = width / factor;
    out.height = height / factor;
    out.pixels.resize(size_t(out.width) * out.height * 4);
    const int area = factor * factor;
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < factor; ++dy)
                    for (int dx = 0; dx < factor; ++dx)
                        sum += pixels[(size_t(y * factor + dy) * width + x * factor + dx) * 4 + c];
                // Adding half the area rounds to nearest: for factor 2 a sum of 10 gives (10 + 2)
                // / 4 = 3, where plain division would give 2.
                out.pixels[(size_t(y) * out.width + x) * 4 + c] =
                    static_cast<uint8_t>((sum + area / 2) / area);
            }
    return out;
}

int ScriptImage::CountDifferent(const ScriptImage& other, int threshold) const {
    int different = 0;
    for (size_t i = 0; i + 3 < pixels.size(); i += 4)
        for (size_t c = 0; c < 4; ++c)
            if (std::abs(int(pixels[i + c]) - int(other.pixels[i + c])) > threshold) {
                ++different;
                // A pixel counts once, however many of its channels differ.
                break;
            }
    return different;
}
