#pragma once

#include <filesystem>
#include <optional>
#include <vector>

#include "engine/core/Color.h"
#include "tools/src/VariationBaker.h"

namespace tools {

// What one item icon is drawn from: a picture's art, and for an icon of a colour variation the
// variation's colours with the part's "_sub" and "_base" pictures (empty paths when absent).
// An icon that stands for a pair of parts draws the other part's art beneath; a skin icon is
// its art multiplied by a tint.
struct IconSource {
    std::filesystem::path art;
    std::filesystem::path sub;
    std::filesystem::path base;
    std::optional<VariationBaker::Colours> colours;
    std::vector<std::filesystem::path> under;
    std::optional<engine::Color> tint;
};

}  // namespace tools
