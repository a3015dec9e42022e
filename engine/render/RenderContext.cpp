/*
 * Turns world-space triangles into target pixels and gathers them in one vertex and one index
 * buffer until something forces them out to SDL. A change of texture, blend mode or clip flushes
 * first, because the pending triangles must be drawn with the state they were added under. The
 * destructor sends whatever is left.
 */
#include "engine/render/RenderContext.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace engine {

namespace {

SDL_Color ToSdl(const Color& c) {
    // Clamping comes before the cast, so colours outside 0..1 saturate instead of wrapping; 0.5
    // becomes 128.
    auto ch = [](float f) { return static_cast<Uint8>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

}  // namespace

RenderContext::RenderContext(SDL_Renderer* r, const Affine2D& view)
    : renderer(r), worldToTarget(view) {
    vertices.reserve(4096);
    indexBuffer.reserve(6144);
}

// The last batch goes out before the clip is lifted, otherwise it would be drawn unclipped.
RenderContext::~RenderContext() {
    Flush();
    if (clipApplied && renderer) SDL_RenderSetClipRect(renderer, nullptr);
}

Affine2D RenderContext::ViewTransform(const Rect& view, Vec2 targetSize) {
    // An empty view falls back to scale 1 instead of dividing by zero. A 1920 x 1080 view on a 960
    // x 540 target scales by 0.5 and puts y = 1080 on row 0 and y = 0 on row 540.
    const float sx = view.width > 0 ? targetSize.x / view.width : 1;
    const float sy = view.height > 0 ? targetSize.y / view.height : 1;
    // x' = (x - view.x) * sx; y' = (view.top - y) * sy.
    return {sx, 0, 0, -sy, -view.x * sx, (view.y + view.height) * sy};
}

void RenderContext::SetClip(const std::optional<Rect>& worldClip) {
    if (worldClip == clip) return;
    Flush();
    clip = worldClip;
    if (!renderer) return;
    if (!clip) {
        SDL_RenderSetClipRect(renderer, nullptr);
        clipApplied = false;
        return;
    }
    const Vec2 a = worldToTarget.Apply(clip->Min());
    const Vec2 b = worldToTarget.Apply(clip->Max());
    // The y flip swaps which corner is the upper one, hence min and max. Rounding goes outwards so
    // partly covered pixels stay visible: 10.2 to 20.1 clips to 10 to 21.
    const int x0 = static_cast<int>(std::floor(std::min(a.x, b.x)));
    const int y0 = static_cast<int>(std::floor(std::min(a.y, b.y)));
    const int x1 = static_cast<int>(std::ceil(std::max(a.x, b.x)));
    const int y1 = static_cast<int>(std::ceil(std::max(a.y, b.y)));
    // An empty clip still has to hide everything: a 1x1 rectangle off the target does that.
    SDL_Rect r = x1 > x0 && y1 > y0 ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer, &r);
    clipApplied = true;
}

void RenderContext::DrawTriangles(Texture* texture, SDL_BlendMode blend, const Vec2* positions,
                                  const Vec2* uvs, int vertexCount, const int* indices,
                                  int indexCount, const Color& color) {
    if (vertexCount <= 0 || indexCount <= 0 || color.a <= 0) return;
    // Without a renderer the triangles are only recorded (geometry checks).
    SDL_Texture* sdl = texture && renderer ? texture->GetSDLTexture(renderer) : nullptr;
    // A null SDL texture means flat colour to the batch, so a texture that gave none is skipped
    // here rather than drawn as a solid shape.
    if (texture && renderer && !sdl) return;
    if (renderer && (sdl != batchTexture || blend != batchBlend)) {
        Flush();
        batchTexture = sdl;
        batchBlend = blend;
    }
    const SDL_Color c = ToSdl(color);
    // Callers number their vertices from 0; adding the count already pending keeps the indices
    // right inside the shared buffer.
    const int base = static_cast<int>(vertices.size());
    const Affine2D& m = worldToTarget;
    for (int i = 0; i < vertexCount; ++i) {
        const Vec2 p = m.Apply(positions[i]);
        vertices.push_back({{p.x, p.y}, c, {uvs ? uvs[i].x : 0, uvs ? uvs[i].y : 0}});
    }
    for (int i = 0; i < indexCount; ++i) indexBuffer.push_back(base + indices[i]);
}

void RenderContext::DrawQuad(Texture* texture, SDL_BlendMode blend, const Vec2 corners[4],
                             float uMin, float uMax, float vMin, float vMax, const Color& color) {
    static const int quadIndices[6] = {0, 1, 2, 0, 2, 3};
    const Vec2 uvs[4] = {{uMin, vMax}, {uMin, vMin}, {uMax, vMin}, {uMax, vMax}};
    DrawTriangles(texture, blend, corners, uvs, 4, quadIndices, 6, color);
}

void RenderContext::Flush() {
    if (vertices.empty() || !renderer) return;
    // SDL keeps the blend mode on the texture, or on the renderer for untextured geometry, so it
    // is set again for each batch.
    if (batchTexture)
        SDL_SetTextureBlendMode(batchTexture, batchBlend);
    else
        SDL_SetRenderDrawBlendMode(renderer, batchBlend);
    SDL_RenderGeometry(renderer, batchTexture, vertices.data(), static_cast<int>(vertices.size()),
                       indexBuffer.data(), static_cast<int>(indexBuffer.size()));
    ++drawCalls;
    vertices.clear();
    indexBuffer.clear();
}

}  // namespace engine
