/*
 * Reads a saved window size, position and full-screen flag, writes them back, and fits them to the
 * displays at hand. Load checks the size but takes the position as stored, so its result goes
 * through Bounded before use on a real desktop. Bounded works on a copy.
 */
#include "engine/app/WindowPlacement.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/services/PrefStore.h"

namespace engine {

WindowPlacement WindowPlacement::Load(const PrefStore& prefs, const WindowPlacement& fallback) {
    WindowPlacement p = fallback;
    // With neither size key stored, a stored position or full-screen flag is ignored too. With
    // only one, the other reads as 0 and both are rejected.
    if (!prefs.HasKey(WidthKey) && !prefs.HasKey(HeightKey)) return p;
    const int w = prefs.GetInt(WidthKey, 0);
    const int h = prefs.GetInt(HeightKey, 0);
    if (w > 0 && h > 0) {
        p.width = w;
        p.height = h;
    } else {
        Log::WarningF("The stored window size {}x{} is not a size; the window opens at {}x{}", w, h,
                      p.width, p.height);
    }
    p.fullscreen = prefs.GetInt(FullscreenKey, fallback.fullscreen ? 1 : 0) != 0;
    if (prefs.HasKey(XKey) && prefs.HasKey(YKey)) {
        p.hasPosition = true;
        p.x = prefs.GetInt(XKey, 0);
        p.y = prefs.GetInt(YKey, 0);
    }
    return p;
}

void WindowPlacement::Save(PrefStore& prefs) const {
    prefs.SetInt(WidthKey, width);
    prefs.SetInt(HeightKey, height);
    prefs.SetInt(FullscreenKey, fullscreen ? 1 : 0);
    if (hasPosition) {
        prefs.SetInt(XKey, x);
        prefs.SetInt(YKey, y);
    }
}

namespace {

// The area of the overlap of the window's top strip with a display.
long VisibleArea(const WindowPlacement& p, const WindowPlacement::Area& d) {
    const int strip = std::min(p.height, WindowPlacement::VisibleHeight);
    const long w = std::min(p.x + p.width, d.x + d.width) - std::max(p.x, d.x);
    const long h = std::min(p.y + strip, d.y + d.height) - std::max(p.y, d.y);
    // Both sides are tested because two negative ones would multiply to a positive area.
    return w > 0 && h > 0 ? w * h : 0;
}

}  // namespace

WindowPlacement WindowPlacement::Bounded(const std::vector<Area>& displays, int minWidth,
                                         int minHeight) const {
    WindowPlacement p = *this;
    p.width = std::max(p.width, minWidth);
    p.height = std::max(p.height, minHeight);
    if (displays.empty()) return p;
    const Area* home = nullptr;
    if (p.hasPosition) {
        long best = 0;
        for (const Area& d : displays)
            if (const long area = VisibleArea(p, d); area > best) {
                best = area;
                home = &d;
            }
        // A 1280x720 window needs 120 * 40 = 4800. At x 1820 on a 1920x1080 display at the origin
        // only 100 * 40 = 4000 shows, so the position is dropped.
        const long enough =
            long(std::min(p.width, VisibleWidth)) * std::min(p.height, VisibleHeight);
        if (best < enough) home = nullptr;
    }
    if (!home) {
        p.hasPosition = false;
        home = &displays.front();
    }
    if (home->width > 0) p.width = std::min(p.width, home->width);
    if (home->height > 0) p.height = std::min(p.height, home->height);
    // Trimming the size first keeps the upper limit from falling below the lower one, as
    // std::clamp requires. Here x 1700 becomes 1920 - 1280 = 640.
    if (p.hasPosition && home->width > 0)
        p.x = std::clamp(p.x, home->x, home->x + home->width - p.width);
    if (p.hasPosition && home->height > 0)
        p.y = std::clamp(p.y, home->y, home->y + home->height - p.height);
    return p;
}

}  // namespace engine
