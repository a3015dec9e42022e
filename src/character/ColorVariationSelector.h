#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/WeakHandle.h"

class ColorVariationData;
class ColorVariationIcon;

namespace engine {
class LayoutBinder;
class Node;
}  // namespace engine

// A strip of up to 16 colour-variation swatches, created once from the "ColorVariationIcon"
// template, of which one may be selected.
//
// Layout fields (node names): "colorIcons" (the parent of the swatches).
class ColorVariationSelector : public engine::Component {
  public:
    const char* TypeName() const override { return "ColorVariationSelector"; }

    // The parent node of the swatches.
    engine::WeakHandle<engine::Node> colorIcons;
    // The swatch shown as selected, or none.
    ColorVariationIcon* selectedIcon = nullptr;
    // The swatches, in order.
    std::vector<ColorVariationIcon*> colorIconObjects;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Creates the swatches under colorIcons.
    void Awake() override;

    // Shows one swatch per record (at most 16) and hides the rest, then refreshes.
    void Open(const std::vector<const ColorVariationData*>& colorVariationDatas, bool isViewAll);
    // Selection marks and each swatch's colour or locked look.
    void Refresh();
    // Makes `colorIcon` the selected swatch.
    virtual void OnSelectedColor(ColorVariationIcon* colorIcon);
};
