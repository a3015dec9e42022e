#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "tools/src/Image.h"

namespace tools {

// Recolours a part picture with a colour variation the way the engine's "Mimbrel/ColorVariation"
// kernel does (see content/README.md), so icons of colour variations can be made from the part
// art: region colours from the "_sub" key mask, shading from the picture's luminance, line art
// kept, and the "_base" picture drawn on top.
class VariationPainter {
  public:
    // A straight RGB colour in 0..1.
    using Colour = std::array<float, 3>;
    // The six region colours; an unset region keeps region 1's colour.
    using Colours = std::array<std::optional<Colour>, 6>;

    // A colour written as hexadecimal text without "#" (RGB, RGBA, RRGGBB or RRGGBBAA; alpha
    // is ignored), or none for empty or malformed text.
    static std::optional<Colour> ParseHex(std::string_view text);

    // `mask1` recoloured with `colours`; `sub` and `base`, when given, are drawn on the same
    // canvas and must have mask1's size.
    static Image Paint(const Image& mask1, const Image* sub, const Image* base,
                       const Colours& colours);
};

}  // namespace tools
