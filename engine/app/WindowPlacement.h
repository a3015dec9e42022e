#pragma once

namespace engine {

class PrefStore;

// The desktop window's size and full-screen state as the preference store remembers them
// between runs ("WindowWidth", "WindowHeight", "WindowFullscreen"), and the bounds a stored
// size is held to when it comes back: never below the minimum, never beyond the display.
struct WindowPlacement {
    // Preference keys.
    static constexpr const char* WidthKey = "WindowWidth";
    static constexpr const char* HeightKey = "WindowHeight";
    static constexpr const char* FullscreenKey = "WindowFullscreen";

    int width = 0;
    int height = 0;
    bool fullscreen = false;

    // The stored placement, or `fallback` for what is missing or not a size at all (a side of
    // 0 or less). Logs what it replaced.
    static WindowPlacement Load(const PrefStore& prefs, const WindowPlacement& fallback);
    // Stages the placement in the store (written with the store's next flush).
    void Save(PrefStore& prefs) const;
    // This placement held to a display of `displayWidth` x `displayHeight` (its usable area)
    // and a minimum size: each side at least the minimum and at most the display; a display
    // smaller than the minimum wins over the minimum. A display size of 0 or less is unknown
    // and bounds nothing.
    WindowPlacement Bounded(int displayWidth, int displayHeight, int minWidth, int minHeight) const;
};

}  // namespace engine
