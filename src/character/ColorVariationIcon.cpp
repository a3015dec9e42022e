/*
 * Ties one swatch to a variation record and to the strip that owns it. Until Initialize supplies
 * both, the swatch counts as unusable and a tap does nothing. A tap runs from the button through
 * OnSelectColor to the strip, which in turn calls OnSelected or OnDeselected to set the mark.
 * Whether the colour is usable is worked out anew on each call, so a colour gained later appears
 * only at the next Refresh.
 */
#include "character/ColorVariationIcon.h"

#include <string>

#include "character/ColorVariationManager.h"
#include "character/ColorVariationSelector.h"
#include "data/ColorVariationData.h"
#include "engine/core/Color.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "platform/UIButton.h"

MIMBREL_REGISTER_COMPONENT(ColorVariationIcon)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(ColorVariationIcon, "", {{"selectedImage", Node}, {"activatedIcon", Node}})

void ColorVariationIcon::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    selectedImage = binder.FindNode(fields, "selectedImage");
    activatedIcon = binder.Find<engine::Image>(fields, "activatedIcon");
}

void ColorVariationIcon::Awake() {
    if (UIButton* button = GetNode()->GetComponent<UIButton>())
        button->onPointerClick = [this] { OnSelectColor(); };
}

int32_t ColorVariationIcon::ColorVariationId() const {
    // The strip's Refresh relies on this 0 to pass over swatches without a record.
    return colorData ? colorData->ColorVariationId : 0;
}

void ColorVariationIcon::Initialize(ColorVariationSelector* selector,
                                    const ColorVariationData* data, bool viewAll) {
    colorSelector = selector;
    colorData = data;
    isViewAll = viewAll;
}

void ColorVariationIcon::OnSelectColor() {
    if (HasColor() && colorSelector) colorSelector->OnSelectedColor(this);
}

bool ColorVariationIcon::HasColor() const {
    if (isViewAll) return true;
    return colorData && ColorVariationManager::HasColor(*colorData);
}

void ColorVariationIcon::OnSelected() {
    if (engine::Node* mark = selectedImage.Get()) mark->SetActive(true);
}

void ColorVariationIcon::OnDeselected() {
    if (engine::Node* mark = selectedImage.Get()) mark->SetActive(false);
}

void ColorVariationIcon::Refresh() {
    engine::Image* icon = activatedIcon.Get();
    if (!icon) return;
    if (!HasColor()) {
        icon->GetNode()->SetActive(false);
        return;
    }
    icon->GetNode()->SetActive(true);
    // Viewing all makes HasColor true even without a record, so the pointer needs its own check
    // before Color1 is read.
    if (!colorData) return;
    // The swatch picture is a plain white disc: its tint shows the variation's first colour.
    if (auto color = engine::Color::FromHtml("#" + colorData->Color1)) icon->SetColor(*color);
}
