/*
 * Opens the hidden SDL window and connects its renderer to the engine. Open has to succeed before
 * anything draws through the engine; a failure on the way returns false with the engine's renderer
 * and screen untouched.
 */
#include "bench/support/HiddenWindow.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"

namespace bench {

bool HiddenWindow::Open(int width, int height, bool softwareFallback) {
    // SDL reads these hints when it creates a renderer, so they are set before that.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
    window = SDL_CreateWindow("bench", 0, 0, width, height, SDL_WINDOW_HIDDEN);
    if (!window) return false;
    renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer && softwareFallback) {
        // The driver hint still names opengles2, so it is changed before the second attempt.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    }
    if (!renderer) return false;
    engine::Renderer::Init(renderer);
    engine::Screen::SetSize(width, height);
    engine::Log::SetConsole(false);
    return true;
}

std::string HiddenWindow::Name() const {
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return "none";
    return info.name;
}

}  // namespace bench
