/*
 * Shows one prize of the contents list and turns a tap into a preview. One of the two Initialize
 * methods fills the entry and sets previewPartTypeId, which OnSelectItem later reads to choose
 * between opening and closing the shared preview.
 */
#include "economy/RandomBoxItem.h"

#include "character/GradationHairIcon.h"
#include "data/AssetLoader.h"
#include "data/PartsData.h"
#include "economy/RandomBoxContentsPreview.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "platform/UIButton.h"

MIMBREL_REGISTER_COMPONENT(RandomBoxItem)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(
    RandomBoxItem, "",
    {{"colorMark", Node}, {"rareMark", Node}, {"iconImage", Node, true}, {"button", Node, true}})

void RandomBoxItem::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    colorMark = binder.FindNode(fields, "colorMark");
    rareMark = binder.FindNode(fields, "rareMark");
    iconImage = binder.Find<engine::Image>(fields, "iconImage");
    button = binder.Find<UIButton>(fields, "button");
}

void RandomBoxItem::Awake() {
    // The handler reads the entry's fields at the time of the tap, so the entry can be initialised
    // after this wiring.
    if (button) button->onPointerClick = [this] { OnSelectItem(); };
}

void RandomBoxItem::InitializeColorVariationItem(int32_t partTypeId,
                                                 RandomBoxContentsPreview* contents) {
    preview = contents;
    previewPartTypeId = partTypeId;
    const PartsData* part = PartsData::Find(partTypeId);
    // Without a row the icon keeps the sprite it had from the layout, and the rare mark below is
    // switched off.
    if (engine::Image* icon = iconImage.Get(); icon && part) {
        icon->SetSprite(AssetLoader::GetItemIconSprite(part->IconName));
        // No material of its own: the sprite is drawn plainly, unlike the hair entry, which goes
        // through GradationHairIcon.
        icon->SetMaterial(nullptr);
    }
    if (engine::Node* mark = colorMark.Get()) mark->SetActive(true);
    if (engine::Node* mark = rareMark.Get()) mark->SetActive(part && part->IsRare);
}

void RandomBoxItem::InitializeGradationHair(int32_t partTypeId,
                                            RandomBoxContentsPreview* contents) {
    preview = contents;
    // The part is still looked up for its icon, but 0 is stored so that OnSelectItem closes the
    // preview instead of opening it.
    previewPartTypeId = 0;
    const PartsData* part = PartsData::Find(partTypeId);
    if (engine::Image* icon = iconImage.Get(); icon && part) {
        icon->SetSprite(AssetLoader::GetItemIconSprite(part->IconName));
        GradationHairIcon::Apply(*icon);
    }
    if (engine::Node* mark = colorMark.Get()) mark->SetActive(false);
    if (engine::Node* mark = rareMark.Get()) mark->SetActive(false);
}

void RandomBoxItem::OnSelectItem() {
    // The preview is held weakly; a tap does nothing when it is gone or was never set.
    RandomBoxContentsPreview* contents = preview.Get();
    if (!contents) return;
    if (previewPartTypeId != 0)
        contents->Open(previewPartTypeId);
    else
        contents->Close();
}
