#pragma once

#include <string>

#include "engine/core/Color.h"

namespace engine {

// How the app window and frame loop are set up.
struct AppOptions {
    // No window: SDL's offscreen driver, dummy audio, a simulated clock of 1/60 s per frame.
    bool headless = false;
    // Logical screen size the app lays out and draws at (headless runs; a window's logical
    // screen is the window's own size).
    int width = 1920;
    int height = 1080;
    // Initial window size and state (windowed runs), used when nothing is remembered.
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false;
    // Whether the window opens as the preference store remembers it and remembers changes.
    bool rememberPlacement = true;
    // Smallest size the user can shrink the window to (windowed runs).
    int minWindowWidth = 960;
    int minWindowHeight = 540;
    std::string title = "Mimbrel";
    // What shows around a layout that keeps its shape on a screen of another shape (the
    // letterbox): a dim plum that sits quietly beside the app's pastel pictures.
    Color letterbox{0.3f, 0.23f, 0.29f, 1};
};

}  // namespace engine
