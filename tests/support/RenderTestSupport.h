#pragma once

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace rendertest {

// A texture of one colour.
inline std::shared_ptr<engine::Texture> Solid(int w, int h, engine::Color c,
                                              const std::string& name = "solid") {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    const unsigned v = c.ToRgba32();
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = static_cast<uint8_t>(v >> 24);
        px[i + 1] = static_cast<uint8_t>(v >> 16);
        px[i + 2] = static_cast<uint8_t>(v >> 8);
        px[i + 3] = static_cast<uint8_t>(v);
    }
    return std::make_shared<engine::Texture>(name, w, h, std::move(px));
}

// The RGBA bytes of pixel (x, y) of a texture, top-left origin.
inline std::vector<int> PixelAt(const engine::Texture& t, int x, int y) {
    const uint8_t* p = t.Pixels().data() + (static_cast<size_t>(y) * t.Width() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// Sets one pixel.
inline void SetPixel(engine::Texture& t, int x, int y, int r, int g, int b, int a) {
    uint8_t* p = t.MutablePixels().data() + (static_cast<size_t>(y) * t.Width() + x) * 4;
    p[0] = static_cast<uint8_t>(r);
    p[1] = static_cast<uint8_t>(g);
    p[2] = static_cast<uint8_t>(b);
    p[3] = static_cast<uint8_t>(a);
    t.MarkChanged();
}

// The PNG file bytes of a texture, written through the renderer's encoder to a temporary file
// named after `stem`; empty when it could not be written.
inline std::string PngBytes(const engine::Texture& picture, const std::string& stem) {
    const std::string path =
        ::testing::TempDir() + "/" + stem + "_" + std::to_string(getpid()) + ".png";
    if (!engine::Renderer::SavePng(picture, path)) return {};
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::remove(path.c_str());
    return bytes.str();
}

// A window and renderer on SDL's offscreen driver for tests that draw; empty when none can be
// made (the test then skips).
class OffscreenRenderer {
  public:
    OffscreenRenderer(int w = 320, int h = 180) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
        window = SDL_CreateWindow("render test", 0, 0, w, h, SDL_WINDOW_HIDDEN);
        if (!window) return;
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_TARGETTEXTURE);
        if (!renderer)
            renderer =
                SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    ~OffscreenRenderer() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
    SDL_Renderer* Get() const { return renderer; }

  private:
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

}  // namespace rendertest
