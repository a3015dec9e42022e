/*
 * Dresses a character in one part and offers the part's colour variations as swatches. Open stores
 * the part's row, gathers its variations and hands them to the base selector; a picked swatch
 * comes back through OnSelectedColor. Both paths end in Wear, which depends on the stored row.
 */
#include "economy/RandomBoxContentsPreview.h"

#include <vector>

#include "character/Character.h"
#include "character/ColorVariationIcon.h"
#include "data/ColorVariationData.h"
#include "data/PartsData.h"
#include "engine/core/Log.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/scene/Node.h"
#include "platform/UIButton.h"

MIMBREL_REGISTER_COMPONENT(RandomBoxContentsPreview)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(RandomBoxContentsPreview, "ColorVariationSelector",
                      {{"character", Node, true}, {"closeButton", Node}})

void RandomBoxContentsPreview::Configure(const nlohmann::json& fields,
                                         engine::LayoutBinder& binder) {
    ColorVariationSelector::Configure(fields, binder);
    character = binder.Find<Character>(fields, "character");
    closeButton = binder.Find<UIButton>(fields, "closeButton");
}

void RandomBoxContentsPreview::Awake() {
    ColorVariationSelector::Awake();
    if (closeButton) closeButton->onPointerClick = [this] { Close(); };
    Close();
}

void RandomBoxContentsPreview::Close() {
    GetNode()->SetActive(false);
}

void RandomBoxContentsPreview::Open(int32_t partTypeId) {
    const PartsData* row = PartsData::Find(partTypeId);
    if (!row) {
        engine::Log::WarningF("RandomBoxContentsPreview: part {} has no row", partTypeId);
        return;
    }
    GetNode()->SetActive(true);
    // Wear returns early while this is null, so it must be set before the call at the end.
    partsData = row;
    std::vector<const ColorVariationData*> rows;
    for (int i = 0; i < ColorVariationData::Size(); ++i)
        if (const ColorVariationData* variation = ColorVariationData::At(i);
            variation->PartTypeId == partTypeId)
            rows.push_back(variation);
    // The first swatch is marked as selected to match rows.front(), the variation the character
    // puts on below.
    selectedIcon = colorIconObjects.empty() ? nullptr : colorIconObjects.front();
    ColorVariationSelector::Open(rows, true);
    // A part without variations is worn with id 0, the same value OnSelectedColor passes when no
    // swatch is given.
    Wear(rows.empty() ? 0 : rows.front()->ColorVariationId);
}

void RandomBoxContentsPreview::OnSelectedColor(ColorVariationIcon* colorIcon) {
    ColorVariationSelector::OnSelectedColor(colorIcon);
    Wear(colorIcon ? colorIcon->ColorVariationId() : 0);
}

void RandomBoxContentsPreview::Wear(int32_t colorVariationId) {
    Character* preview = character.Get();
    if (!preview || !partsData) return;
    // The reset comes first because ChangePartsItem is given a single part type; parts of other
    // types from an earlier preview could otherwise stay on.
    preview->ResetAllParts();
    preview->ChangePartsItem(partsData->PartType, *partsData, colorVariationId);
}
