#pragma once

namespace engine {
class Image;
}

// The material of the item icons of two-colour hair: tells the icon program where the icon's
// sprite lies vertically in its atlas page.
class GradationHairIcon {
  public:
    // Parameter of the icon program: (vMin, vMax, 0, 0).
    static constexpr const char* TexAtlasMinMaxVProperty = "_TexAtlasMinMaxV";

    // Gives `icon`, whose sprite is already set, a new gradient-hair icon material.
    static void Apply(engine::Image& icon);
};
