#include "bench/support/BareQuads.h"

#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace bench {

void BareQuads::Add(engine::Image& image, const engine::Color& c) {
    engine::Vec4 uv;
    engine::Texture* texture = image.PrepareSource(uv);
    if (!texture) return;
    quads.push_back({image.GetNode(),
                     image.PictureRect(),
                     uv,
                     texture,
                     {static_cast<Uint8>(c.r * 255), static_cast<Uint8>(c.g * 255),
                      static_cast<Uint8>(c.b * 255), static_cast<Uint8>(c.a * 255)}});
}

void BareQuads::Draw(SDL_Renderer* renderer, float screenHeight) const {
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (const Quad& q : quads) {
        const engine::Affine2D& m = q.node->Rect().WorldMatrix();
        const engine::Rect& r = q.local;
        const engine::Vec2 p[4] = {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.height}),
                                   m.Apply({r.x + r.width, r.y + r.height}),
                                   m.Apply({r.x + r.width, r.y})};
        const SDL_FPoint uv[4] = {
            {q.uv.x, q.uv.w}, {q.uv.x, q.uv.z}, {q.uv.y, q.uv.z}, {q.uv.y, q.uv.w}};
        SDL_Vertex v[4];
        for (int k = 0; k < 4; ++k) v[k] = {{p[k].x, screenHeight - p[k].y}, q.color, uv[k]};
        SDL_RenderGeometry(renderer, q.texture->GetSDLTexture(renderer), v, 4, indices, 6);
    }
}

}  // namespace bench
