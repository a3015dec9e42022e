#pragma once

#include <SDL.h>

#include <optional>
#include <vector>

#include "engine/core/Affine2D.h"
#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

namespace engine {

class Texture;

// One pass of drawing into the screen or a capture target (or, without a renderer, a record
// of the triangles for geometry checks). Graphics hand it triangles in world
// space; it maps them to target pixels (y down), and batches consecutive triangles that share
// texture, blend mode and clip into one SDL_RenderGeometry call. A deferred pass keeps its
// batches until Submit, so that a frame that would draw the same as the last one need not be
// drawn at all.
class RenderContext {
  public:
    // `worldToTarget` maps world points (y up) to target pixels (y down). A `deferred` pass
    // sends nothing to SDL before Submit.
    RenderContext(SDL_Renderer* renderer, const Affine2D& worldToTarget, bool deferred = false);
    ~RenderContext();
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;

    // The view transform for a target of `targetSize` pixels showing the world rectangle `view`.
    static Affine2D ViewTransform(const Rect& view, Vec2 targetSize);

    SDL_Renderer* GetRenderer() const { return renderer; }
    const Affine2D& WorldToTarget() const { return worldToTarget; }

    // Clips what follows to a world rectangle (none: no clip).
    void SetClip(const std::optional<Rect>& worldClip);
    // Triangles with world positions, texture coordinates (0..1 of the texture, v down) and one
    // colour; `texture` may be null for flat colour. `indices` index into the vertices.
    void DrawTriangles(Texture* texture, SDL_BlendMode blend, const Vec2* positions,
                       const Vec2* uvs, int vertexCount, const int* indices, int indexCount,
                       const Color& color);
    // A quad given by its world corners lower-left, upper-left, upper-right, lower-right and
    // texture bounds (uMin, uMax, vMin, vMax), vMin at the top.
    void DrawQuad(Texture* texture, SDL_BlendMode blend, const Vec2 corners[4], float uMin,
                  float uMax, float vMin, float vMax, const Color& color);
    // Ends the pending batch: sends it to SDL, or keeps it in a deferred pass.
    void Flush();
    // A hash of everything a deferred pass drew so far: its batches' pictures (and their pixel
    // revisions), blend modes, clips, vertices and indices. Two passes that would put the same
    // pixels on the target have the same fingerprint.
    uint64_t Fingerprint();
    // Sends every batch a deferred pass kept to SDL.
    void Submit();
    // Vertices not yet sent (in target pixels); without a renderer everything drawn stays here.
    const std::vector<SDL_Vertex>& PendingVertices() const { return vertices; }
    // SDL_RenderGeometry calls made so far.
    int DrawCalls() const { return drawCalls; }

  private:
    // A batch a deferred pass keeps: what it draws with and where its vertices and indices lie.
    struct Batch {
        SDL_Texture* texture;
        uint64_t textureSerial;
        uint64_t textureRevision;
        SDL_BlendMode blend;
        std::optional<SDL_Rect> clip;
        int vertexStart, vertexCount, indexStart, indexCount;
    };
    // Sends one batch's triangles to SDL.
    void Send(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex* batchVertices,
              int vertexCount, const int* indices, int indexCount);
    // Clips SDL's drawing to `rect` (none: no clip).
    void ApplyClip(const std::optional<SDL_Rect>& rect);

    SDL_Renderer* renderer;
    Affine2D worldToTarget;
    bool deferred;
    SDL_Texture* batchTexture = nullptr;
    const Texture* batchSource = nullptr;
    SDL_BlendMode batchBlend = SDL_BLENDMODE_BLEND;
    std::optional<Rect> clip;
    // The clip in target pixels, as SDL takes it.
    std::optional<SDL_Rect> clipPixels;
    bool clipApplied = false;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indexBuffer;
    // Deferred passes: the batches kept and where the pending batch starts.
    std::vector<Batch> batches;
    int batchVertexStart = 0;
    int batchIndexStart = 0;
    int drawCalls = 0;
};

}  // namespace engine
