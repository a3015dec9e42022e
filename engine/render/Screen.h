#pragma once

#include "engine/core/Rect.h"

namespace engine {

// The logical screen the app draws to: its size in pixels and the safe area that notches and
// rounded corners leave (origin lower-left, y up).
class Screen {
  public:
    static int Width() { return width; }
    static int Height() { return height; }
    // The safe area; the whole screen unless the display or the command line reports one.
    static Rect SafeArea() {
        return hasSafeArea ? safeArea : Rect{0, 0, float(width), float(height)};
    }

    // Set by the app when the window is made or resized.
    static void SetSize(int w, int h) {
        width = w;
        height = h;
    }
    // Set by the app from the display or the command line.
    static void SetSafeArea(const Rect& r) {
        safeArea = r;
        hasSafeArea = true;
    }

  private:
    static inline int width = 1920;
    static inline int height = 1080;
    static inline bool hasSafeArea = false;
    static inline Rect safeArea{};
};

}  // namespace engine
