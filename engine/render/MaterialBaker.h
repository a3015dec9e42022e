#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

class Material;
class Sprite;

// The pixel kernels of the material programs. A bake turns the sprite an image shows and its
// material's parameters into a picture of the sprite's packed rectangle; bakes are cached by a
// hash of every input and run only when an input changed.
class MaterialBaker {
  public:
    // Where hair gradients run on the figure canvas: from this fraction of the untrimmed height
    // (top) to the second (bottom); above and below they hold the end colours. On the 1360 high
    // figure canvas (hat head-room above the crown) that is from the hair's top to the shoulders.
    static constexpr float HairBandTop = 0.19f;
    static constexpr float HairBandBottom = 0.56f;
    // True when the program draws a baked picture (unknown programs draw the sprite as it is;
    // "Mimbrel/MultiplyDeco" bakes the premultiplied picture its blend mode needs).
    static bool Bakes(const Material& material);
    // A hash of the sprite (page, pixels, rectangle) and the material.
    static uint64_t InputKey(const Sprite& sprite, const Material& material);
    // The baked picture for `key`, from the cache or by running the kernel now.
    static std::shared_ptr<Texture> GetOrBake(uint64_t key, const Sprite& sprite,
                                              const Material& material);
    // True when the cache holds a live baked picture for `key`.
    static bool IsCached(uint64_t key);
    // Adds the page rectangles a bake of the sprite with the material reads.
    static void CollectNeeds(const Sprite& sprite, const Material& material,
                             std::vector<Texture::Need>& needs);
    // Runs the kernel of the material's program over the sprite's packed rectangle.
    static std::shared_ptr<Texture> Bake(const Sprite& sprite, const Material& material);
    // Whether bakes use the vector kernels where the processor has them (the default) or the
    // scalar ones; both give the same pixels.
    static void SetVectorKernels(bool enabled);
    // The most threads one bake uses: `limit` (at least 1), or 0 for the default (the
    // hardware's cores, up to 8).
    static void SetThreadLimit(int limit);
    // The threads a bake of a `width` x `height` picture runs on (small pictures take one).
    static int ThreadsFor(int width, int height);
    // Kernel runs since start or the last reset (tests and benchmarks).
    static uint64_t BakeCount();
    static void ResetBakeCount();
};

}  // namespace engine
