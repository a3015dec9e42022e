#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec4.h"

namespace engine {

class Texture;

// A rectangle of an atlas page. Page coordinates count pixels from the page's top-left corner;
// texture coordinates run 0..1 the same way (v = 0 at the top of the page). A trimmed sprite
// keeps where its packed rectangle lies inside the untrimmed picture.
class Sprite {
  public:
    // `rect`: packed rectangle in the page (x, y = its top-left corner); `trimOffset`: that
    // rectangle's top-left corner inside the untrimmed picture; `sourceSize`: untrimmed size.
    Sprite(std::string name, std::shared_ptr<Texture> page, Rect rect, Vec2 trimOffset,
           Vec2 sourceSize, Vec2 pivot = {0.5f, 0.5f});

    // A sprite covering a whole texture.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture> texture);

    const std::string& Name() const { return name; }
    // The atlas page the sprite lies on.
    const std::shared_ptr<Texture>& GetTexture() const { return page; }
    // The packed rectangle in page pixels (top-left origin).
    Rect PageRect() const { return rect; }
    // Offset of the packed rectangle inside the untrimmed picture (top-left origin).
    Vec2 TrimOffset() const { return trimOffset; }
    // The untrimmed picture's size.
    Vec2 SourceSize() const { return sourceSize; }
    Vec2 Pivot() const { return pivot; }
    // Size of the page in pixels.
    Vec2 PageSize() const;
    // True when the packed rectangle is smaller than the untrimmed picture.
    bool Trimmed() const;
    // Nine-slice border in picture pixels: left, bottom, right, top (x, y, z, w).
    Vec4 Border() const { return border; }
    void SetBorder(Vec4 b) { border = b; }
    // Page pixels per layout unit (0.5 for the half-size SD sets); native size is
    // SourceSize() / PixelScale().
    float PixelScale() const { return pixelScale; }
    void SetPixelScale(float s) { pixelScale = s > 0 ? s : 1; }
    // Texture coordinates of the packed rectangle: (uMin, uMax, vMin, vMax).
    Vec4 UvBounds() const;
    // Alpha (0..1) at a point of the untrimmed picture given in 0..1 of its size with y up;
    // 0 where the picture was trimmed away.
    float AlphaAtNormalized(Vec2 uvUp) const;

    // Pixels beyond the packed rectangle that a sprite drawn alone takes along (the border
    // atlases leave around every sprite), so that filtering at its edges reads what it reads
    // on the page.
    static constexpr int EdgePixels = 2;
    // Whether the sprite is drawn from a texture of its own rectangle instead of its page: for
    // large pictures of which a screen shows few, so that a screen holds only what it shows.
    bool DrawnAlone() const { return drawnAlone; }
    void SetDrawnAlone(bool alone);
    // The texture to draw (the page, or the sprite's own rectangle) and the texture coordinates
    // of the packed rectangle in it.
    Texture* DrawTexture(Vec4& uv) const;
    // The RGBA bytes of every texel that filtering reads to draw the middle of a nine-slice
    // with `border` (picture pixels), when they are all one opaque colour; none otherwise, and
    // when that middle is empty or reaches the packed rectangle's edge. Worked out once per
    // border and page revision.
    std::optional<std::array<uint8_t, 4>> FlatMiddle(Vec4 border) const;

  private:
    // What FlatMiddle found last, and for which border and page revision.
    struct FlatMiddleAnswer {
        bool known = false;
        Vec4 border{};
        uint64_t revision = 0;
        std::optional<std::array<uint8_t, 4>> colour;
    };

    std::string name;
    std::shared_ptr<Texture> page;
    Rect rect;
    Vec2 trimOffset;
    Vec2 sourceSize;
    Vec2 pivot;
    Vec4 border{};
    float pixelScale = 1;
    bool drawnAlone = false;
    // The texture of the packed rectangle and its edge, made when first drawn alone.
    mutable std::shared_ptr<Texture> own;
    mutable FlatMiddleAnswer flatMiddle;
};

}  // namespace engine
