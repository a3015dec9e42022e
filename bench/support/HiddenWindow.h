#pragma once

#include <SDL.h>

#include <string>

namespace bench {

// A hidden window whose GL renderer the frame benchmarks draw through, as the app's window does
// (batched draws). Opening it makes its renderer the engine's, on a screen of the window's size,
// and keeps the log off the console.
class HiddenWindow {
  public:
    // Opens a `width` x `height` window; with `softwareFallback`, a software renderer stands in
    // where GL is missing. False when no renderer could be made.
    bool Open(int width, int height, bool softwareFallback = false);
    SDL_Renderer* Get() const { return renderer; }
    // The renderer's driver name, as the reports print it.
    std::string Name() const;

  private:
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

}  // namespace bench
