#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/src/PackedAtlas.h"
#include "tools/src/Picture.h"

namespace tools {

// Packs trimmed pictures into pages of at most a square of the page size with stb_rect_pack. Every
// sprite gets a border of `Padding` pixels that repeats the untrimmed picture's edge where the
// sprite reaches it and stays transparent where it was trimmed, so filtering never picks up a
// neighbour. Transparent pixels stay transparent black: multiply-blended pictures must leave what
// is under them unchanged there.
class AtlasPacker {
  public:
    // Border around every packed sprite, in pixels.
    static constexpr int Padding = 2;

    // Packs `pictures` (names must be unique) into pages of `pageSize` pixels. `scale` is
    // written into the sheet's meta, a picture's nine-slice border into its frame as
    // "border": [left, bottom, right, top]. With `cropPages` every page is cut to the pixels its
    // sprites cover, so a page holding one picture is no larger than it; otherwise every page is
    // the full square. Fails when a picture is larger than a page.
    static std::optional<PackedAtlas> Pack(const std::string& atlasName,
                                           std::vector<Picture> pictures, int pageSize,
                                           double scale, bool cropPages, std::string* error);
};

}  // namespace tools
