/*
 * Maps world triangles to target pixels and gathers them into batches; a change of texture, blend
 * mode or clip ends the pending batch through Flush. An immediate pass sends the batch and empties
 * the buffers, while a deferred one records where it lies in the shared vertex and index buffers.
 * Submit later replays those records and clears them, so Fingerprint has to be taken before it.
 * Kept batches hold plain SDL_Texture pointers, which must stay valid until then.
 */
#include "engine/render/RenderContext.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/render/Texture.h"

namespace engine {

namespace {

SDL_Color ToSdl(const Color& c) {
    // Rounds to the nearest step after clamping: 0.5 gives 128, and 1.7 gives 255.
    auto ch = [](float f) { return static_cast<Uint8>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
}

}  // namespace

RenderContext::RenderContext(SDL_Renderer* r, const Affine2D& view, bool deferredPass)
    : renderer(r), worldToTarget(view), deferred(deferredPass) {
    // Room for 1024 quads at 4 vertices and 6 indices each; the buffers grow beyond that.
    vertices.reserve(4096);
    indexBuffer.reserve(6144);
}

RenderContext::~RenderContext() {
    // A deferred pass that was never submitted is dropped without drawing.
    if (!deferred) Flush();
    // SDL keeps the clip on the renderer, so it would otherwise carry over into later drawing.
    if (clipApplied && renderer) SDL_RenderSetClipRect(renderer, nullptr);
}

// A 100 x 50 view at the origin on a 200 x 100 target gives a scale of 2: world y = 50 maps to row
// 0 and y = 0 to row 100. An empty view side falls back to scale 1 instead of dividing by zero.
Affine2D RenderContext::ViewTransform(const Rect& view, Vec2 targetSize) {
    const float sx = view.width > 0 ? targetSize.x / view.width : 1;
    const float sy = view.height > 0 ? targetSize.y / view.height : 1;
    // x' = (x - view.x) * sx; y' = (view.top - y) * sy.
    return {sx, 0, 0, -sy, -view.x * sx, (view.y + view.height) * sy};
}

void RenderContext::SetClip(const std::optional<Rect>& worldClip) {
    if (worldClip == clip) return;
    // The pending triangles were drawn under the old clip, so they must leave before it is
    // replaced.
    Flush();
    clip = worldClip;
    if (!renderer) return;
    if (!clip) {
        clipPixels.reset();
    } else {
        const Vec2 a = worldToTarget.Apply(clip->Min());
        const Vec2 b = worldToTarget.Apply(clip->Max());
        // The y flip swaps the corners' order, hence min and max. Rounding goes outward so that
        // partly covered pixels stay in: edges at 10.3 and 20.2 give 10 to 21, 11 pixels wide.
        const int x0 = static_cast<int>(std::floor(std::min(a.x, b.x)));
        const int y0 = static_cast<int>(std::floor(std::min(a.y, b.y)));
        const int x1 = static_cast<int>(std::ceil(std::max(a.x, b.x)));
        const int y1 = static_cast<int>(std::ceil(std::max(a.y, b.y)));
        // An empty clip still has to hide everything: a 1x1 rectangle off the target does that.
        clipPixels =
            x1 > x0 && y1 > y0 ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{-2, -2, 1, 1};
    }
    // In a deferred pass Flush stores the clip with each batch, and Submit applies it.
    if (!deferred) ApplyClip(clipPixels);
}

void RenderContext::ApplyClip(const std::optional<SDL_Rect>& rect) {
    SDL_RenderSetClipRect(renderer, rect ? &*rect : nullptr);
    clipApplied = rect.has_value();
}

void RenderContext::DrawTriangles(Texture* texture, SDL_BlendMode blend, const Vec2* positions,
                                  const Vec2* uvs, int vertexCount, const int* indices,
                                  int indexCount, const Color& color) {
    if (vertexCount <= 0 || indexCount <= 0 || color.a <= 0) return;
    // Without a renderer the triangles are only recorded (geometry checks).
    SDL_Texture* sdl = texture && renderer ? texture->GetSDLTexture(renderer) : nullptr;
    // Skips a texture that yields no SDL texture, as a null one would draw as flat colour.
    if (texture && renderer && !sdl) return;
    if (renderer && (sdl != batchTexture || blend != batchBlend)) {
        // Flush reads the batch fields, so it must run before they take their new values.
        Flush();
        batchTexture = sdl;
        batchSource = sdl ? texture : nullptr;
        batchBlend = blend;
    }
    const SDL_Color c = ToSdl(color);
    // Indices count from the batch's first vertex.
    const int base = static_cast<int>(vertices.size()) - batchVertexStart;
    const Affine2D& m = worldToTarget;
    for (int i = 0; i < vertexCount; ++i) {
        const Vec2 p = m.Apply(positions[i]);
        vertices.push_back({{p.x, p.y}, c, {uvs ? uvs[i].x : 0, uvs ? uvs[i].y : 0}});
    }
    // With 12 vertices held and the batch starting at 8, `base` is 4 and index 2 becomes 6. Send
    // gets a pointer to the batch's first vertex, so indices must not count from the buffer's
    // start.
    for (int i = 0; i < indexCount; ++i) indexBuffer.push_back(base + indices[i]);
}

void RenderContext::DrawQuad(Texture* texture, SDL_BlendMode blend, const Vec2 corners[4],
                             float uMin, float uMax, float vMin, float vMax, const Color& color) {
    static const int quadIndices[6] = {0, 1, 2, 0, 2, 3};
    // v runs down while world y runs up, so the lower corners take vMax.
    const Vec2 uvs[4] = {{uMin, vMax}, {uMin, vMin}, {uMax, vMin}, {uMax, vMax}};
    DrawTriangles(texture, blend, corners, uvs, 4, quadIndices, 6, color);
}

void RenderContext::Send(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex* batchVertices,
                         int vertexCount, const int* indices, int indexCount) {
    // SDL takes the blend mode of textured geometry from the texture, and that of untextured
    // geometry from the renderer's draw setting.
    if (texture)
        SDL_SetTextureBlendMode(texture, blend);
    else
        SDL_SetRenderDrawBlendMode(renderer, blend);
    SDL_RenderGeometry(renderer, texture, batchVertices, vertexCount, indices, indexCount);
    ++drawCalls;
}

void RenderContext::Flush() {
    const int vertexCount = static_cast<int>(vertices.size()) - batchVertexStart;
    // Without a renderer the vertices stay in place, where PendingVertices can read them.
    if (vertexCount <= 0 || !renderer) return;
    const int indexCount = static_cast<int>(indexBuffer.size()) - batchIndexStart;
    if (deferred) {
        // The serial and revision are captured with the batch because the pointer alone would not
        // show that the pixels behind it changed. Flat colour uses 0 for both.
        batches.push_back({batchTexture, batchSource ? batchSource->Serial() : 0,
                           batchSource ? batchSource->Revision() : 0, batchBlend, clipPixels,
                           batchVertexStart, vertexCount, batchIndexStart, indexCount});
        // The buffers keep their contents; only the start of the next batch moves on.
        batchVertexStart = static_cast<int>(vertices.size());
        batchIndexStart = static_cast<int>(indexBuffer.size());
        return;
    }
    Send(batchTexture, batchBlend, vertices.data(), vertexCount, indexBuffer.data(), indexCount);
    vertices.clear();
    indexBuffer.clear();
}

uint64_t RenderContext::Fingerprint() {
    // The pending batch has to be among `batches` to be counted with its settings.
    Flush();
    // FNV-1a (by words) over the batches' settings, then the vertex and index bytes.
    uint64_t hash = 14695981039346656037ull;
    auto mix = [&hash](const void* data, size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        size_t i = 0;
        // Eight bytes at a time, with the high bits folded down so that each word reaches all.
        for (; i + 8 <= size; i += 8) {
            uint64_t word;
            // Copying avoids an unaligned read, as the data need not start on an 8-byte boundary.
            std::memcpy(&word, bytes + i, 8);
            hash = (hash ^ word) * 1099511628211ull;
            hash ^= hash >> 29;
        }
        for (; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    };
    auto mixValue = [&mix](const auto& value) { mix(&value, sizeof value); };
    for (const Batch& b : batches) {
        mixValue(b.textureSerial);
        mixValue(b.textureRevision);
        mixValue(static_cast<int>(b.blend));
        // Stands for no clip. SetClip makes only rectangles of positive size, so a real clip
        // cannot equal it.
        const SDL_Rect none{0, 0, -1, -1};
        mixValue(b.clip.value_or(none));
        mixValue(b.vertexCount);
        mixValue(b.indexCount);
    }
    // The buffers are hashed whole; the counts mixed in above tell how they divide into batches.
    mix(vertices.data(), vertices.size() * sizeof(SDL_Vertex));
    mix(indexBuffer.data(), indexBuffer.size() * sizeof(int));
    return hash;
}

void RenderContext::Submit() {
    Flush();
    if (!renderer) return;
    // Starts as no clip, and SDL is called only when a batch's clip differs from the one before
    // it.
    std::optional<SDL_Rect> applied;
    for (const Batch& b : batches) {
        if (b.clip.has_value() != applied.has_value() ||
            (b.clip && !SDL_RectEquals(&*b.clip, &*applied))) {
            ApplyClip(b.clip);
            applied = b.clip;
        }
        Send(b.texture, b.blend, vertices.data() + b.vertexStart, b.vertexCount,
             indexBuffer.data() + b.indexStart, b.indexCount);
    }
    batches.clear();
    vertices.clear();
    indexBuffer.clear();
    // The starts refer to positions in the buffers just emptied, so they must return to 0 with
    // them.
    batchVertexStart = batchIndexStart = 0;
}

}  // namespace engine
