#pragma once

#include <vector>

namespace engine {

class PrefStore;

// The desktop window's place, size and full-screen state as the preference store remembers them
// between runs ("WindowX", "WindowY", "WindowWidth", "WindowHeight", "WindowFullscreen"), and
// the bounds a stored placement is held to when it comes back: never below the minimum size,
// never beyond the display, and on a display that is there.
struct WindowPlacement {
    // Preference keys.
    static constexpr const char* XKey = "WindowX";
    static constexpr const char* YKey = "WindowY";
    static constexpr const char* WidthKey = "WindowWidth";
    static constexpr const char* HeightKey = "WindowHeight";
    static constexpr const char* FullscreenKey = "WindowFullscreen";
    // How much of a window must lie on a display for it to count as shown there: enough of its
    // top to grab it by.
    static constexpr int VisibleWidth = 120;
    static constexpr int VisibleHeight = 40;

    // A display's usable area in desktop coordinates.
    struct Area {
        int x = 0, y = 0, width = 0, height = 0;
    };

    int width = 0;
    int height = 0;
    bool fullscreen = false;
    // The upper-left corner of the window's inside on the desktop, when known; without it the
    // window opens centred.
    bool hasPosition = false;
    int x = 0;
    int y = 0;

    // The stored placement, or `fallback` for what is missing or not a size at all (a side of
    // 0 or less). Logs what it replaced.
    static WindowPlacement Load(const PrefStore& prefs, const WindowPlacement& fallback);
    // Stages the placement in the store (written with the store's next flush).
    void Save(PrefStore& prefs) const;
    // This placement held to `displays` (their usable areas; the first is the primary one) and
    // a minimum size. The window goes to the display it overlaps most, or without a position
    // that shows enough of it on any display, centred on the first one. Each side is at least the
    // minimum and at most that display (a display smaller than the minimum wins over the
    // minimum), and a position is moved so that the whole window lies on its display. No
    // displays: nothing is known and only the minimum holds.
    WindowPlacement Bounded(const std::vector<Area>& displays, int minWidth, int minHeight) const;
};

}  // namespace engine
