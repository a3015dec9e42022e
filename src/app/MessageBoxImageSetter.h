#pragma once

#include <memory>

namespace engine {
class Image;
class Sprite;
}  // namespace engine

// Shows an item picture in a box or reward popup: the sprite at its native size times a scale,
// and for two-colour hair the gradient-hair icon material.
class MessageBoxImageSetter {
  public:
    // Shows `itemImage` with `sprite` (none leaves it without a picture) at its native size
    // scaled by `scale`; gives it the gradient-hair icon material when `isGradationColor`, the
    // default material otherwise.
    static void SetItemImage(engine::Image* itemImage, std::shared_ptr<engine::Sprite> sprite,
                             float scale, bool isGradationColor);
};
