#pragma once

#include <SDL.h>

#include <functional>
#include <string>

#include "engine/app/AppOptions.h"
#include "engine/app/WindowPlacement.h"

namespace engine {

class Sprite;

// The SDL window, renderer and frame loop. A frame runs: input events → fixed steps (0.02 s
// each, as many as the elapsed time asks) → starts and per-frame updates with their routines →
// tweens → late updates → layout → drawing (windowed: every frame; headless: only when a
// screenshot or capture asks) → end-of-frame routines → deferred destroys.
class Application {
  public:
    // Blocks from this size on are taken from the system on their own and given back when freed.
    static constexpr int LargeBlockBytes = 256 * 1024;

    static Application& Instance();

    // Opens SDL, the window and the renderer. Returns false (logged) when SDL cannot start.
    bool Init(const AppOptions& options);
    // Closes everything Init opened.
    void Shutdown();
    // Runs one frame. Headless frames last exactly 1/60 s of simulated time.
    void RunFrame();
    // Runs frames until a quit is asked for (windowed runs).
    void RunLoop();
    // Asks the loop to end after this frame.
    void RequestQuit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }
    // Sends the quit hooks to every component (call once before Shutdown).
    void NotifyQuit();

    bool Headless() const { return options.headless; }
    SDL_Window* Window() const { return window; }
    SDL_Renderer* Renderer() const { return renderer; }
    // Description of the graphics interface in use.
    const std::string& GraphicsDescription() const { return graphicsDescription; }

    // Draws the current frame and writes it as PNG. Returns false (logged) on failure.
    bool SaveScreenshot(const std::string& path);
    // Sends a focus change to every component, as a window focus event would.
    void SetFocus(bool hasFocus);
    // Switches a windowed run between its window and full screen on the desktop (F11).
    void ToggleFullscreen();
    // Shows `sprite` (its whole untrimmed picture) as the window's icon (windowed runs).
    void SetWindowIcon(const Sprite& sprite);
    // Called once per frame after the per-frame updates (the app hooks its own services here).
    void SetFrameHook(std::function<void()> hook) { frameHook = std::move(hook); }

  private:
    Application() = default;
    void PumpEvents();
    // Grows the window back to the minimum size when it was made smaller.
    void KeepMinimumSize();
    // Makes the logical screen the window's size, so that layouts follow the window's shape.
    void FollowWindowSize();
    // Notes the window's size (while not in full screen) and full-screen state in the
    // preference store when they changed.
    void RememberPlacement();
    void Draw();

    AppOptions options;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::string graphicsDescription;
    bool quitRequested = false;
    bool hasFocus = true;
    double fixedAccumulator = 0;
    Uint64 lastCounter = 0;
    std::function<void()> frameHook;
    // The window's last size outside full screen and its full-screen state.
    WindowPlacement placement;
};

}  // namespace engine
