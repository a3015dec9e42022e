#pragma once

#include "engine/core/Vec2.h"
#include "engine/scene/WeakHandle.h"
#include "platform/UIButton.h"

namespace engine {
class LayoutBinder;
class RectTransform;
}  // namespace engine

// The screenshot screen's switch of picture shapes: full screen, square and portrait (the
// screen's shape turned on its side), one indicator child per shape in that order, only the
// current one shown. The app runs in landscape, which the shapes rely on.
//
// Layout fields (node names): "canvasTransform" (the canvas rectangle the guides are measured
// in).
class RatioButton : public UIButton {
  public:
    // The shapes, by index.
    static constexpr int FullScreen = 0;
    static constexpr int Square = 1;
    static constexpr int Portrait = 2;
    // Number of shapes.
    static constexpr int RatioCount = 3;

    // A picture's size in whole pixels.
    struct PixelSize {
        int width = 0;
        int height = 0;
        bool operator==(const PixelSize&) const = default;
    };

    const char* TypeName() const override { return "RatioButton"; }

    // The canvas rectangle above the button.
    engine::WeakHandle<engine::Node> canvasTransform;
    // The current shape; square at the start of every run.
    int currIndex = Square;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;

    // Moves to the next shape (back to the first after the last) and shows its indicator.
    void SetNext();
    // Shows the indicator of the current shape and hides the others.
    void Refresh();
    // The shape after the current one.
    int GetNextIndex() const;
    // Width of each of the two guides for the current shape, in canvas units.
    float GetGuideWidth() const;
    // Size of the current shape's picture on this screen, at `scale` times the screen's pixels.
    PixelSize GetTextureSize(int scale = 1) const;

    // Width of each guide for shape `index` on a canvas of `canvas` units: 0, (W - H) / 2,
    // (W - H * H / W) / 2.
    static float GuideWidth(int index, engine::Vec2 canvas);
    // The picture of shape `index` on a `width` x `height` screen, truncated to whole pixels:
    // w x h, h x h, (h * h / w) x h.
    static PixelSize TextureSize(int index, int width, int height);

  private:
    // The canvas size in units (the screen size when there is no canvas rectangle).
    engine::Vec2 CanvasSize() const;
};
