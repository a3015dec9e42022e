#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "tools/src/Image.h"
#include "tools/src/PixelRect.h"

namespace tools {

// Turns SVG documents into pictures with librsvg and cairo. Safe to use from several
// threads at once: every call works on its own handle and surface.
class SvgRasterizer {
  public:
    // The whole document at `scale` times its own size.
    static std::optional<Image> Rasterize(std::string_view svg, double scale, std::string* error);
    // A square picture of `size` pixels showing the part of the document inside `region`
    // (document pixels), scaled to fit inside `size - 2 * margin` with its aspect kept and centred.
    static std::optional<Image> RenderFitted(std::string_view svg, const PixelRect& region,
                                             int size, int margin, std::string* error);
};

}  // namespace tools
