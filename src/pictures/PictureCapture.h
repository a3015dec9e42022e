#pragma once

#include <memory>

namespace engine {
class Canvas;
class Texture;
}  // namespace engine

// Takes the studio's picture: the studio canvas alone drawn off screen at the screen's size
// times a scale (drawn again at that size, never enlarged), cut to the horizontally centred
// part of the chosen shape, full height.
class PictureCapture {
  public:
    // Where a picture is cut from the drawn target, in target pixels.
    struct Cut {
        // The target: the screen's size times the scale.
        int targetWidth = 0;
        int targetHeight = 0;
        // Left edge of the picture on the target ((target width - width) / 2, truncated).
        int x = 0;
        // The picture's size.
        int width = 0;
        int height = 0;
        bool operator==(const Cut&) const = default;
    };

    // The cut of shape `ratioIndex` (see RatioButton) on a `screenWidth` x `screenHeight`
    // screen at `scale` (1 or 2).
    static Cut For(int ratioIndex, int screenWidth, int screenHeight, int scale);
    // Draws `studio` with everything below it into the picture `cut` describes (the target is
    // `scale` times the screen) over opaque black, as RGBA. Null (logged) when it cannot be
    // drawn.
    static std::shared_ptr<engine::Texture> Studio(const engine::Canvas& studio, const Cut& cut,
                                                   int scale);
};
