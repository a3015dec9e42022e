/*
 * Builds a pool of swatches in Awake and reuses it for each list shown. Open binds records to
 * swatches by position and ends in Refresh, which redraws marks and colours. A tapped swatch comes
 * back through OnSelectedColor. Awake has to run before Open, or there are no swatches to fill.
 */
#include "character/ColorVariationSelector.h"

#include <string>

#include "character/ColorVariationIcon.h"
#include "data/AssetLoader.h"
#include "data/GameConst.h"
#include "engine/core/Log.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Node.h"

MIMBREL_REGISTER_COMPONENT(ColorVariationSelector)

namespace {
// The swatch template of the user-interface package.
constexpr const char* IconTemplateName = "ColorVariationIcon";
}  // namespace

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(ColorVariationSelector, "", {{"colorIcons", Node}})

void ColorVariationSelector::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    colorIcons = binder.FindNode(fields, "colorIcons");
}

void ColorVariationSelector::Awake() {
    engine::Node* parent = colorIcons.Get();
    const nlohmann::json* layout = AssetLoader::GetUI(IconTemplateName);
    if (!parent || !layout) {
        engine::Log::Error("ColorVariationSelector: no swatch template or no swatch parent");
        return;
    }
    for (int i = 0; i < GameConst::ColorVariationMaxCount; ++i) {
        engine::Node* node = engine::LayoutLoader::Instantiate(*layout, parent, IconTemplateName);
        // A shorter pool still works, because the other loops go by its size.
        if (!node) break;
        if (auto* icon = node->GetComponent<ColorVariationIcon>()) colorIconObjects.push_back(icon);
    }
}

void ColorVariationSelector::Open(const std::vector<const ColorVariationData*>& colorVariationDatas,
                                  bool isViewAll) {
    for (size_t i = 0; i < colorIconObjects.size(); ++i) {
        ColorVariationIcon* icon = colorIconObjects[i];
        // With 3 records, swatches 0 to 2 are shown and the rest hidden; records beyond the pool
        // are dropped.
        const bool shown = i < colorVariationDatas.size();
        icon->GetNode()->SetActive(shown);
        if (!shown) continue;
        icon->Initialize(this, colorVariationDatas[i], isViewAll);
        // The name uses the id of the record just assigned, so Initialize must come first.
        icon->GetNode()->SetName("Swatch_" + std::to_string(icon->ColorVariationId()));
    }
    Refresh();
}

void ColorVariationSelector::Refresh() {
    for (ColorVariationIcon* icon : colorIconObjects) {
        if (icon == selectedIcon)
            icon->OnSelected();
        else
            icon->OnDeselected();
        if (icon->ColorVariationId() != 0) icon->Refresh();
    }
}

void ColorVariationSelector::OnSelectedColor(ColorVariationIcon* colorIcon) {
    // Stored before Refresh, which compares each swatch with it and so clears the previous mark in
    // the same pass.
    selectedIcon = colorIcon;
    Refresh();
}
