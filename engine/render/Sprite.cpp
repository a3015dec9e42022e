/*
 * Maps a sprite between three spaces: the untrimmed picture, the packed rectangle on its page, and
 * texture coordinates. The trim offset leads from the picture to the rectangle, and the
 * rectangle's position from there to the page. DrawTexture and FlatMiddle are const but fill
 * caches kept in the sprite: a texture of its own area, and the last answer for a border. A null
 * page is allowed and gives empty or default results.
 */
#include "engine/render/Sprite.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace engine {

Sprite::Sprite(std::string n, std::shared_ptr<Texture> p, Rect r, Vec2 trim, Vec2 source, Vec2 pv)
    : name(std::move(n)),
      page(std::move(p)),
      rect(r),
      trimOffset(trim),
      sourceSize(source),
      pivot(pv) {}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture> texture) {
    if (!texture) return nullptr;
    const float w = static_cast<float>(texture->Width()), h = static_cast<float>(texture->Height());
    const std::string n = texture->Name();
    return std::make_shared<Sprite>(n, std::move(texture), Rect{0, 0, w, h}, Vec2{0, 0},
                                    Vec2{w, h});
}

Vec2 Sprite::PageSize() const {
    if (!page) return {};
    return {static_cast<float>(page->Width()), static_cast<float>(page->Height())};
}

bool Sprite::Trimmed() const {
    return trimOffset.x != 0 || trimOffset.y != 0 || rect.width != sourceSize.x ||
           rect.height != sourceSize.y;
}

Vec4 Sprite::UvBounds() const {
    const Vec2 ps = PageSize();
    // Without a page, or with an empty one, the whole 0..1 range is returned instead of dividing
    // by zero.
    if (ps.x <= 0 || ps.y <= 0) return {0, 1, 0, 1};
    return {rect.x / ps.x, (rect.x + rect.width) / ps.x, rect.y / ps.y,
            (rect.y + rect.height) / ps.y};
}

float Sprite::AlphaAtNormalized(Vec2 uvUp) const {
    if (!page) return 0;
    // Picture pixel with a top-left origin, then into the packed rectangle.
    const float px = uvUp.x * sourceSize.x - trimOffset.x;
    // y is flipped because the input runs upwards. With a 100 by 100 source, trim offset (10, 20)
    // and the rectangle at (200, 300), the point (0.5, 0.75) gives px 40 and py 5, so page pixel
    // (240, 305).
    const float py = (1 - uvUp.y) * sourceSize.y - trimOffset.y;
    if (px < 0 || py < 0 || px >= rect.width || py >= rect.height) return 0;
    const int x = static_cast<int>(std::floor(rect.x + px));
    const int y = static_cast<int>(std::floor(rect.y + py));
    return page->AlphaAt(x, y) / 255.0f;
}

void Sprite::SetDrawnAlone(bool alone) {
    drawnAlone = alone;
    if (!alone) own.reset();
}

Texture* Sprite::DrawTexture(Vec4& uv) const {
    if (!drawnAlone || !page) {
        uv = UvBounds();
        return page.get();
    }
    const int x0 = std::max(0, static_cast<int>(rect.x) - EdgePixels);
    const int y0 = std::max(0, static_cast<int>(rect.y) - EdgePixels);
    const int x1 = std::min(page->Width(), static_cast<int>(rect.x + rect.width) + EdgePixels);
    const int y1 = std::min(page->Height(), static_cast<int>(rect.y + rect.height) + EdgePixels);
    if (x1 <= x0 || y1 <= y0) {
        uv = UvBounds();
        return page.get();
    }
    if (!own) own = Texture::RegionOf(page, x0, y0, x1 - x0, y1 - y0);
    const float w = static_cast<float>(x1 - x0), h = static_cast<float>(y1 - y0);
    // For rect.x 10 and width 20, well inside the page, x0 is 8 and w is 24, so u runs from 2/24
    // to 22/24 and leaves the extra edge out.
    uv = {(rect.x - x0) / w, (rect.x + rect.width - x0) / w, (rect.y - y0) / h,
          (rect.y + rect.height - y0) / h};
    return own.get();
}

std::optional<std::array<uint8_t, 4>> Sprite::FlatMiddle(Vec4 b) const {
    if (!page) return std::nullopt;
    if (flatMiddle.known && flatMiddle.border == b && flatMiddle.revision == page->Revision())
        return flatMiddle.colour;
    // Stored as "none" before the work starts, so that each early return below is remembered too;
    // only a full match fills in the colour.
    flatMiddle = {true, b, page->Revision(), std::nullopt};
    // The middle band in picture pixels, as a nine-slice cuts it, then in page pixels.
    const float x0 = trimOffset.x, x1 = trimOffset.x + rect.width;
    const float y0 = trimOffset.y, y1 = trimOffset.y + rect.height;
    // Borders count from the untrimmed picture's edges, hence the clamp to the packed part: trim
    // offset 10, rect.x 200, width 80 and a left border of 20 give 20 - 10 + 200 = 210.
    const float left = std::clamp(b.x, x0, x1) - x0 + rect.x;
    const float right = std::clamp(sourceSize.x - b.z, x0, x1) - x0 + rect.x;
    const float top = std::clamp(b.w, y0, y1) - y0 + rect.y;
    const float bottom = std::clamp(sourceSize.y - b.y, y0, y1) - y0 + rect.y;
    if (right <= left || bottom <= top) return std::nullopt;
    // Filtering reads up to one texel beyond the band on every side.
    const int tx0 = static_cast<int>(std::floor(left)) - 1;
    const int ty0 = static_cast<int>(std::floor(top)) - 1;
    // tx1 and ty1 are inclusive: a band from 210 to 270 covers texels 210 to 269, and the check
    // spans 209 to 270, 62 in all.
    const int tx1 = static_cast<int>(std::ceil(right));
    const int ty1 = static_cast<int>(std::ceil(bottom));
    if (tx0 < std::floor(rect.x) || ty0 < std::floor(rect.y) ||
        tx1 >= std::floor(rect.x + rect.width) || ty1 >= std::floor(rect.y + rect.height) ||
        tx1 >= page->Width() || ty1 >= page->Height())
        return std::nullopt;
    const int w = tx1 - tx0 + 1, h = ty1 - ty0 + 1;
    std::vector<uint8_t> scratch;
    const Texture::Region region = page->ReadRegion(tx0, ty0, w, h, scratch);
    if (!region.origin) return std::nullopt;
    std::array<uint8_t, 4> first;
    std::copy_n(region.origin, 4, first.begin());
    if (first[3] != 255) return std::nullopt;
    for (int y = 0; y < h; ++y) {
        // The stride counts pixels, so it is multiplied by four to step in bytes.
        const uint8_t* row = region.origin + static_cast<size_t>(y) * region.stride * 4;
        for (int x = 0; x < w; ++x)
            if (!std::equal(first.begin(), first.end(), row + x * 4)) return std::nullopt;
    }
    flatMiddle.colour = first;
    return first;
}

}  // namespace engine
