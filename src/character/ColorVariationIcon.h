#pragma once

#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/scene/WeakHandle.h"

class ColorVariationData;
class ColorVariationSelector;
class UIButton;

namespace engine {
class Image;
class LayoutBinder;
class Node;
}  // namespace engine

// One swatch of a colour-variation strip: shows the variation's colour when the user may use it
// and the template's locked look otherwise; a tap on a usable swatch picks it.
//
// Layout fields (node names): "selectedImage", "activatedIcon" (an image).
class ColorVariationIcon : public engine::Component {
  public:
    const char* TypeName() const override { return "ColorVariationIcon"; }

    // Shown while the swatch is the selected one.
    engine::WeakHandle<engine::Node> selectedImage;
    // The swatch colour, shown only while the variation is usable.
    engine::WeakHandle<engine::Image> activatedIcon;
    // The variation shown, or none.
    const ColorVariationData* colorData = nullptr;
    // The strip that owns the swatch.
    ColorVariationSelector* colorSelector = nullptr;
    // Every swatch counts as usable.
    bool isViewAll = false;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Wires the tap.
    void Awake() override;

    // The variation's id, or 0 without one.
    int32_t ColorVariationId() const;
    // Takes its owner, its variation and whether every swatch is usable.
    void Initialize(ColorVariationSelector* selector, const ColorVariationData* data, bool viewAll);
    // A tap: tells the owner, only when the variation is usable.
    void OnSelectColor();
    // The variation is usable: every swatch is when viewing all, else when the user has it.
    bool HasColor() const;
    // Shows or hides the selection mark.
    void OnSelected();
    void OnDeselected();
    // Shows the colour of a usable variation, or the locked look.
    void Refresh();
};
