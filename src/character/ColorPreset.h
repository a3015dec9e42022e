#pragma once

#include <array>

#include "data/GameConst.h"
#include "engine/core/Color.h"

// The built-in colour lists: skin presets, the free colour picker's palette and the two-colour
// hair picker's palette.
class ColorPreset {
  public:
    // Skin colours; entry 0 is the skin of a reset character, entry i the skin catalogue item i.
    static constexpr std::array<engine::Color, GameConst::SkinPresetCount> BodyColors = {{
        {1.00f, 0.95f, 0.89f, 1.0f}, {1.00f, 0.90f, 0.83f, 1.0f}, {0.98f, 0.85f, 0.77f, 1.0f},
        {0.96f, 0.77f, 0.67f, 1.0f}, {0.77f, 0.60f, 0.47f, 1.0f}, {0.98f, 0.75f, 0.64f, 1.0f},
        {0.94f, 0.67f, 0.53f, 1.0f}, {0.60f, 0.36f, 0.28f, 1.0f}, {0.79f, 0.61f, 0.54f, 1.0f},
        {0.78f, 0.54f, 0.41f, 1.0f}, {0.44f, 0.27f, 0.13f, 1.0f}, {1.00f, 0.95f, 0.83f, 1.0f},
        {1.00f, 0.90f, 0.69f, 1.0f}, {1.00f, 0.86f, 0.65f, 1.0f}, {1.00f, 0.82f, 0.63f, 1.0f},
        {0.97f, 0.83f, 0.60f, 1.0f}, {0.84f, 0.64f, 0.36f, 1.0f}, {0.93f, 0.82f, 0.69f, 1.0f},
        {0.85f, 0.72f, 0.58f, 1.0f}, {0.57f, 0.44f, 0.32f, 1.0f}, {0.88f, 0.85f, 0.83f, 1.0f},
        {0.66f, 0.60f, 0.58f, 1.0f}, {0.50f, 0.44f, 0.43f, 1.0f}, {0.78f, 0.77f, 0.69f, 1.0f},
        {0.49f, 0.46f, 0.40f, 1.0f}, {0.40f, 0.40f, 0.36f, 1.0f}, {0.86f, 0.85f, 0.85f, 1.0f},
        {0.69f, 0.63f, 0.71f, 1.0f}, {0.47f, 0.44f, 0.61f, 1.0f},
    }};

    // Palette buttons of the free colour picker.
    static constexpr std::array<engine::Color, 15> UniColorPalette = {{
        {0.93f, 0.70f, 0.71f, 1.0f},
        {0.80f, 0.80f, 0.80f, 1.0f},
        {0.46f, 0.33f, 0.25f, 1.0f},
        {0.77f, 0.67f, 0.46f, 1.0f},
        {0.68f, 0.84f, 0.88f, 1.0f},
        {0.89f, 0.13f, 0.08f, 1.0f},
        {1.00f, 0.56f, 0.28f, 1.0f},
        {1.00f, 0.76f, 0.31f, 1.0f},
        {1.00f, 0.97f, 0.60f, 1.0f},
        {0.22f, 0.37f, 0.57f, 1.0f},
        {0.71f, 0.82f, 0.42f, 1.0f},
        {0.49f, 0.77f, 0.46f, 1.0f},
        {0.18f, 0.45f, 0.30f, 1.0f},
        {0.23f, 0.23f, 0.23f, 1.0f},
        {0.61f, 0.46f, 0.72f, 1.0f},
    }};

    // Palette buttons of the two-colour hair picker.
    static constexpr std::array<engine::Color, 16> GradaitionColorPalette = {{
        {0.89f, 0.13f, 0.08f, 1.0f},
        {1.00f, 0.56f, 0.28f, 1.0f},
        {1.00f, 0.76f, 0.31f, 1.0f},
        {1.00f, 0.97f, 0.60f, 1.0f},
        {0.71f, 0.82f, 0.42f, 1.0f},
        {0.49f, 0.77f, 0.46f, 1.0f},
        {0.18f, 0.45f, 0.30f, 1.0f},
        {0.80f, 0.80f, 0.80f, 1.0f},
        {0.46f, 0.33f, 0.25f, 1.0f},
        {0.77f, 0.67f, 0.46f, 1.0f},
        {0.68f, 0.84f, 0.88f, 1.0f},
        {0.22f, 0.37f, 0.57f, 1.0f},
        {0.23f, 0.33f, 0.44f, 1.0f},
        {0.93f, 0.70f, 0.71f, 1.0f},
        {0.61f, 0.46f, 0.72f, 1.0f},
        {0.23f, 0.23f, 0.23f, 1.0f},
    }};
};
