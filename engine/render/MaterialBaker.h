#pragma once

#include <cstdint>
#include <memory>

namespace engine {

class Material;
class Sprite;
class Texture;

// The pixel kernels of the material programs. A bake turns the sprite an image shows and its
// material's parameters into a picture of the sprite's packed rectangle; bakes are cached by a
// hash of every input and run only when an input changed.
class MaterialBaker {
  public:
    // True when the program draws a baked picture ("Mimbrel/MultiplyDeco" and unknown programs
    // draw the sprite as it is).
    static bool Bakes(const Material& material);
    // A hash of the sprite (page, pixels, rectangle) and the material.
    static uint64_t InputKey(const Sprite& sprite, const Material& material);
    // The baked picture for `key`, from the cache or by running the kernel now.
    static std::shared_ptr<Texture> GetOrBake(uint64_t key, const Sprite& sprite,
                                              const Material& material);
    // Runs the kernel of the material's program over the sprite's packed rectangle.
    static std::shared_ptr<Texture> Bake(const Sprite& sprite, const Material& material);
    // Kernel runs since start or the last reset (tests and benchmarks).
    static uint64_t BakeCount();
    static void ResetBakeCount();
};

}  // namespace engine
