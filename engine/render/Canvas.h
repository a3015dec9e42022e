#pragma once

#include <optional>
#include <vector>

#include "engine/core/Rect.h"
#include "engine/scene/Component.h"

namespace engine {

class Graphic;
class RectMask2D;

// A root of drawing: every graphic below it is drawn on it. Canvases draw in ascending sorting
// order, then in tree order; inside a canvas graphics draw in tree order (later on top). A
// nested canvas with overrideSorting draws by its own order, otherwise with its parent.
// A root canvas covers the screen: its rectangle is the screen divided by its scale factor.
class Canvas : public Component {
  public:
    const char* TypeName() const override { return "Canvas"; }
    DrawRole GetDrawRole() const final { return DrawRole::Canvas; }

    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int order) { sortingOrder = order; }
    bool OverrideSorting() const { return overrideSorting; }
    void SetOverrideSorting(bool v) { overrideSorting = v; }
    // True for a canvas with no canvas above it.
    bool IsRootCanvas() const;
    // Pixels per reference unit, set by the canvas scaler (1 without one).
    float ScaleFactor() const { return scaleFactor; }
    void SetScaleFactor(float f) { scaleFactor = f; }

    // Every shown graphic of every enabled canvas of the loaded scenes, back to front: the order
    // in which they are drawn. Pointer rays test them front to back.
    static std::vector<Graphic*> GraphicsInDrawOrder();
    // The same for chosen root canvases only (off-screen captures); canvases in `hidden` and
    // everything below them are left out.
    static std::vector<Graphic*> GraphicsInDrawOrder(const std::vector<const Canvas*>& only,
                                                     const std::vector<const Canvas*>& hidden);
    // A graphic to draw, with the intersection of every clip area above it (none: nothing
    // clips) and the outermost of those areas (null when none).
    struct DrawItem {
        Graphic* graphic;
        std::optional<engine::Rect> clip;
        const RectMask2D* outermostMask;
    };
    // GraphicsInDrawOrder(only, hidden) with clips, leaving out what cannot show: graphics whose
    // rectangle lies wholly outside their clip, and everything below a clip area that does not
    // meet the ones above it.
    static std::vector<DrawItem> DrawList(const std::vector<const Canvas*>& only,
                                          const std::vector<const Canvas*>& hidden);
    // Places every root canvas of the loaded scenes on the screen (runs before drawing and hit
    // tests; a canvas that is already in place is left alone).
    static void PlaceRootCanvases();
    // Places this canvas on the screen when it is a root canvas.
    void PlaceOnScreen();

    void Configure(const nlohmann::json& fields, LayoutBinder& binder) override;
    void LateUpdate() override;

  private:
    int sortingOrder = 0;
    bool overrideSorting = false;
    float scaleFactor = 1;
};

}  // namespace engine
