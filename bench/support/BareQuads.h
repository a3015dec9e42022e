#pragma once

#include <SDL.h>

#include <vector>

#include "engine/core/Affine2D.h"
#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec4.h"

namespace engine {
class Image;
class Node;
class Texture;
}  // namespace engine

namespace bench {

// The pictures of engine images sent by hand, one SDL_RenderGeometry call per quad: the bare
// side of the frame benchmarks. Each quad follows its image's node, so a frame that moves the
// nodes moves the quads the same way, and draws the texture the engine itself draws.
class BareQuads {
  public:
    // Adds the quad `image` draws now (its prepared texture and texture bounds, its picture
    // rectangle) in `color`; an image with nothing to draw adds none.
    void Add(engine::Image& image, const engine::Color& color);
    // Clears the screen to black and draws every quad on a screen `screenHeight` pixels high.
    void Draw(SDL_Renderer* renderer, float screenHeight) const;
    size_t Count() const { return quads.size(); }
    // Sends one quad by hand: `local` placed by `world`, the picture at `uv` of `texture`, in
    // `color`, on a screen `screenHeight` pixels high.
    static void Send(SDL_Renderer* renderer, engine::Texture& texture,
                     const engine::Affine2D& world, const engine::Rect& local,
                     const engine::Vec4& uv, SDL_Color color, float screenHeight);

  private:
    // One quad: the node it follows, its rectangle in the node's space, where the picture lies
    // in the texture and the colour.
    struct Quad {
        engine::Node* node;
        engine::Rect local;
        engine::Vec4 uv;
        engine::Texture* texture;
        SDL_Color color;
    };
    std::vector<Quad> quads;
};

}  // namespace bench
