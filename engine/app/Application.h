#pragma once

#include <SDL.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/app/AppOptions.h"
#include "engine/app/WindowPlacement.h"

namespace engine {

class Sprite;

// The SDL window, renderer and frame loop. A frame runs: input events → fixed steps (0.02 s
// each, as many as the elapsed time asks) → starts and per-frame updates with their routines →
// tweens → late updates → layout → drawing (windowed: when the frame differs from the last one
// drawn; headless: only when a screenshot or capture asks) → end-of-frame routines → deferred
// destroys.
//
// In a window the loop rests: after a frame in which nothing moved (no input, no drawn change,
// no playing tween, animator or particle system, no routine waiting for a frame, no decode or
// posted task under way) it waits for the next event or until the next timed thing (a routine's
// wait, a caret blink, the end of a toast). While something moves it runs at the display's rate
// (vsync, and a timer where vsync does not hold the frames back).
class Application {
  public:
    // Blocks from this size on are taken from the system on their own and given back when freed.
    static constexpr int LargeBlockBytes = 256 * 1024;
    // The display rate assumed when the display does not tell its own.
    static constexpr int DefaultRefreshRate = 60;
    // Says whether a close request from the window may quit now; false when it asked the user
    // first (who may still quit through RequestQuit).
    using CloseGuard = std::function<bool()>;
    // What a stretch of the resting loop did (RunLoopFor).
    struct LoopStats {
        // Frames run and frames drawn and presented.
        int frames = 0;
        int presents = 0;
        // Real seconds the loop ran.
        double seconds = 0;
        // The display's refresh rate the loop paced itself to.
        int refreshRate = DefaultRefreshRate;
    };

    static Application& Instance();

    // Opens SDL, the window and the renderer. Returns false (logged) when SDL cannot start.
    bool Init(const AppOptions& options);
    // Closes everything Init opened.
    void Shutdown();
    // Runs one frame. Headless frames last exactly 1/60 s of simulated time.
    void RunFrame();
    // Runs frames until a quit is asked for, resting between them (windowed runs).
    void RunLoop();
    // Runs the resting loop for `seconds` of real time or until a quit is asked for, going on
    // from the last frame (which may have left it at rest).
    LoopStats RunLoopFor(double seconds);
    // Asks the loop to end after this frame.
    void RequestQuit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }
    // What the window manager's close (or Alt+F4) does: quits unless a close guard held it.
    void RequestClose();
    // Adds a guard that close requests ask first; returns its token for RemoveCloseGuard.
    int AddCloseGuard(CloseGuard guard);
    void RemoveCloseGuard(int token);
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
    // Handles the queued SDL events; true when there were any.
    bool PumpEvents();
    // Notes what the next frame is wanted for after a windowed frame that took `events` and
    // `drew`.
    void PlanNextFrame(bool events, bool drew);
    // Waits until the next frame is due: the display's next refresh while something moves, else
    // the next event or timed thing.
    // Waits no later than the performance counter `until` (0: no end).
    void WaitForNextFrame(Uint64 until);
    // Reads the refresh rate of the window's display.
    void ReadRefreshRate();
    // Grows the window back to the minimum size when it was made smaller.
    void KeepMinimumSize();
    // Makes the logical screen the window's size, so that layouts follow the window's shape.
    void FollowWindowSize();
    // Notes the window's size (while not in full screen) and full-screen state in the
    // preference store when they changed.
    void RememberPlacement();
    // Draws when the frame differs from the last one on screen and presents it; true when it
    // did.
    bool Draw();

    AppOptions options;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::string graphicsDescription;
    bool quitRequested = false;
    bool hasFocus = true;
    double fixedAccumulator = 0;
    Uint64 lastCounter = 0;
    // When the last frame began, and the time the loop rested since then (not part of any frame's
    // length: nothing moved).
    Uint64 frameStartCounter = 0;
    Uint64 restedCounts = 0;
    // The unscaled time (Time::RealtimeSinceStartup) the next frame is wanted by: 0 for the
    // display's next refresh, infinity for none (the next event).
    double nextFrameAt = 0;
    int refreshRate = DefaultRefreshRate;
    // The frame draws even when it shows what the last one did (the window was exposed).
    bool forceDraw = true;
    LoopStats stats;
    std::function<void()> frameHook;
    std::vector<std::pair<int, CloseGuard>> closeGuards;
    int nextGuardToken = 1;
    // The window's last size outside full screen and its full-screen state.
    WindowPlacement placement;
};

}  // namespace engine
