#include "engine/app/WindowPlacement.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/services/PrefStore.h"

namespace engine {

WindowPlacement WindowPlacement::Load(const PrefStore& prefs, const WindowPlacement& fallback) {
    WindowPlacement p = fallback;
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
    return p;
}

void WindowPlacement::Save(PrefStore& prefs) const {
    prefs.SetInt(WidthKey, width);
    prefs.SetInt(HeightKey, height);
    prefs.SetInt(FullscreenKey, fullscreen ? 1 : 0);
}

WindowPlacement WindowPlacement::Bounded(int displayWidth, int displayHeight, int minWidth,
                                         int minHeight) const {
    WindowPlacement p = *this;
    p.width = std::max(p.width, minWidth);
    p.height = std::max(p.height, minHeight);
    if (displayWidth > 0) p.width = std::min(p.width, displayWidth);
    if (displayHeight > 0) p.height = std::min(p.height, displayHeight);
    return p;
}

}  // namespace engine
