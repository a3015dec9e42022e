/*
 * Captures the quads of engine images and draws them with plain SDL calls. Add stores texture,
 * bounds, rectangle and colour once, while Draw reads each node's world matrix anew. The quads
 * hold plain pointers, so nodes and textures must outlive the last Draw.
 */
#include "bench/support/BareQuads.h"

#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace bench {

void BareQuads::Add(engine::Image& image, const engine::Color& c) {
    engine::Vec4 uv;
    engine::Texture* texture = image.PrepareSource(uv);
    if (!texture) return;
    // Colour channels are truncated, not rounded: 0.5 becomes 127.
    quads.push_back({image.GetNode(),
                     image.PictureRect(),
                     uv,
                     texture,
                     {static_cast<Uint8>(c.r * 255), static_cast<Uint8>(c.g * 255),
                      static_cast<Uint8>(c.b * 255), static_cast<Uint8>(c.a * 255)}});
}

void BareQuads::Send(SDL_Renderer* renderer, engine::Texture& texture,
                     const engine::Affine2D& world, const engine::Rect& local,
                     const engine::Vec4& uv, SDL_Color color, float screenHeight) {
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    const engine::Rect& r = local;
    const engine::Vec2 p[4] = {world.Apply({r.x, r.y}), world.Apply({r.x, r.y + r.height}),
                               world.Apply({r.x + r.width, r.y + r.height}),
                               world.Apply({r.x + r.width, r.y})};
    // `uv` holds the horizontal bounds in x and y and the vertical ones in z and w; the corner at
    // r.y takes w.
    const SDL_FPoint uvs[4] = {{uv.x, uv.w}, {uv.x, uv.z}, {uv.y, uv.z}, {uv.y, uv.w}};
    SDL_Vertex v[4];
    // World y grows upwards and SDL's downwards: on a screen 1080 high, y 100 lands at 980.
    for (int k = 0; k < 4; ++k) v[k] = {{p[k].x, screenHeight - p[k].y}, color, uvs[k]};
    SDL_RenderGeometry(renderer, texture.GetSDLTexture(renderer), v, 4, indices, 6);
}

void BareQuads::Draw(SDL_Renderer* renderer, float screenHeight) const {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (const Quad& q : quads)
        Send(renderer, *q.texture, q.node->Rect().WorldMatrix(), q.local, q.uv, q.color,
             screenHeight);
}

}  // namespace bench
