#pragma once

#include <string>

namespace engine {

// How the app window and frame loop are set up.
struct AppOptions {
    // No window: SDL's offscreen driver, dummy audio, a simulated clock of 1/60 s per frame.
    bool headless = false;
    // Logical screen size the app lays out and draws at.
    int width = 1920;
    int height = 1080;
    // Initial window size (windowed runs).
    int windowWidth = 1280;
    int windowHeight = 720;
    // Smallest size the user can shrink the window to (windowed runs).
    int minWindowWidth = 960;
    int minWindowHeight = 540;
    std::string title = "Mimbrel";
};

}  // namespace engine
