/*
 * Draws a texture, or the part of it that uvRect selects, as one tinted quad over the node's
 * rectangle, and reads that part from the layout fields.
 */
#include "engine/render/RawImage.h"

#include <algorithm>

#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Texture.h"

namespace engine {

void RawImage::Draw(RenderContext& context) {
    if (!texture) return;
    const engine::Rect r = Rect().LocalRect();
    const Affine2D& m = Rect().WorldMatrix();
    // DrawQuad pairs these corners with texture corners by position, so the order must stay
    // lower-left, upper-left, upper-right, lower-right. With uvRect {0, 0.5, 1, 0.5} the v range
    // passed below is 0 to 0.5, the upper half of the picture.
    const Vec2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.height}),
                             m.Apply({r.x + r.width, r.y + r.height}),
                             m.Apply({r.x + r.width, r.y})};
    // uvRect has its origin at the bottom; texture rows start at the top.
    context.DrawQuad(texture.get(), SDL_BLENDMODE_BLEND, corners, uvRect.x, uvRect.x + uvRect.width,
                     1 - (uvRect.y + uvRect.height), 1 - uvRect.y, DrawColor());
}

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(RawImage, "Graphic", {{"uvRect", Quad}})

void RawImage::Configure(const nlohmann::json& fields, LayoutBinder& binder) {
    Graphic::Configure(fields, binder);
    // A missing field keeps the current uvRect, and a malformed one only adds a warning, so by
    // default the whole texture shows.
    if (auto it = fields.find("uvRect"); it != fields.end()) {
        if (it->is_array() && it->size() == 4 &&
            std::all_of(it->begin(), it->end(), [](auto& v) { return v.is_number(); }))
            uvRect = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
                      (*it)[3].get<float>()};
        else
            Log::WarningF("{}: uvRect should be [x, y, width, height]", binder.Source());
    }
}

MIMBREL_REGISTER_COMPONENT(RawImage)

}  // namespace engine
