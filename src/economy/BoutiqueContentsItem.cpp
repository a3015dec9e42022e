/*
 * Fills one contents entry with the icon of a part or a background item. Both Initialize overloads
 * set the mark and the material every time, so an entry that showed something else before keeps
 * nothing of it. The mark is handled before the icon image is checked, so it is right even without
 * an image.
 */
#include "economy/BoutiqueContentsItem.h"

#include "character/GradationHairIcon.h"
#include "data/AssetLoader.h"
#include "data/BackgroundData.h"
#include "data/ColorVariationData.h"
#include "data/PartsData.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"

MIMBREL_REGISTER_COMPONENT(BoutiqueContentsItem)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(BoutiqueContentsItem, "",
                      {{"colorMark", Node, true}, {"iconImage", Node, true}})

namespace {

// True when some colour-variation row recolours the part.
bool HasVariations(int32_t partTypeId) {
    for (int i = 0; i < ColorVariationData::Size(); ++i)
        if (ColorVariationData::At(i)->PartTypeId == partTypeId) return true;
    return false;
}

}  // namespace

void BoutiqueContentsItem::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    colorMark = binder.FindNode(fields, "colorMark");
    iconImage = binder.Find<engine::Image>(fields, "iconImage");
}

void BoutiqueContentsItem::Initialize(const PartsData& partsData) {
    const bool hair =
        partsData.PartType == PartType::HairFront || partsData.PartType == PartType::HairBack;
    // Hair is never marked, even when variation rows exist for it.
    if (engine::Node* mark = colorMark.Get())
        mark->SetActive(!hair && HasVariations(partsData.TypeId));
    if (!iconImage) return;
    iconImage->SetSprite(AssetLoader::GetItemIconSprite(partsData.IconName));
    if (hair)
        GradationHairIcon::Apply(*iconImage);
    else
        iconImage->SetMaterial(nullptr);
}

void BoutiqueContentsItem::Initialize(const BackgroundData& backgroundData) {
    // The entry may have shown a part with variations before, so the mark is switched off
    // explicitly.
    if (engine::Node* mark = colorMark.Get()) mark->SetActive(false);
    if (!iconImage) return;
    iconImage->SetSprite(AssetLoader::GetItemIconSprite(backgroundData.IconName));
    iconImage->SetMaterial(nullptr);
}
