/*
 * Shows a single prize inside a result popup, either worn by a preview character or as a
 * background picture. Initialize must run once before the first Open. Each Open then records
 * whether the prize is new and from the boutique, and switches between the two displays.
 * OnAnimationEnd uses that record to decide on the star-ticket change, and OnClosed puts the
 * widget back for its next use.
 */
#include "economy/RandomBoxResultItem.h"

#include <algorithm>
#include <memory>

#include "app/MessageBoxImageSetter.h"
#include "character/Character.h"
#include "data/AssetLoader.h"
#include "data/BackgroundData.h"
#include "data/ColorVariationData.h"
#include "data/PartsData.h"
#include "engine/anim/Animator.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"

MIMBREL_REGISTER_COMPONENT(RandomBoxResultItem)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(RandomBoxResultItem, "",
                      {{"character", Node, true},
                       {"cloverMark", Node},
                       {"rareMark", Node},
                       {"starTicket", Node},
                       {"backgroundObject", Node},
                       {"cloverText", Node},
                       {"animator", Node}})

namespace {

void SetShown(engine::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

}  // namespace

void RandomBoxResultItem::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    character = binder.Find<Character>(fields, "character");
    cloverMark = binder.FindNode(fields, "cloverMark");
    rareMark = binder.FindNode(fields, "rareMark");
    starTicket = binder.FindNode(fields, "starTicket");
    backgroundObject = binder.Find<engine::Image>(fields, "backgroundObject");
    cloverText = binder.Find<engine::Text>(fields, "cloverText");
    animator = binder.Find<engine::Animator>(fields, "animator");
}

void RandomBoxResultItem::Initialize() {
    if (engine::Animator* own = animator.Get()) {
        // The controller is copied by value, so changes made through this widget's copy do not
        // reach the shared one. Without a loaded controller the animator is left as it is.
        if (const std::shared_ptr<const engine::AnimatorController> shared =
                own->LoadedController())
            own->SetController(std::make_shared<engine::AnimatorController>(*shared));
    }
    if (engine::Image* image = backgroundObject.Get())
        backgroundObjectImageOriginalSize = image->Rect().SizeDelta().x;
}

void RandomBoxResultItem::Open(const ColorVariationData& colorVariationData, bool newItem,
                               bool boutiqueItem) {
    isNewItem = newItem;
    isBoutiqueItem = boutiqueItem;
    const PartsData* part = PartsData::Find(colorVariationData.PartTypeId);
    if (Character* preview = character.Get()) {
        // The preview is reused from prize to prize, so the parts of the last one are cleared
        // before the new one is put on.
        preview->ResetAllParts();
        if (part)
            preview->ChangePartsItem(part->PartType, *part, colorVariationData.ColorVariationId);
    }
    // A variation with no part row leaves the preview without a prize and gets the marks of a
    // non-rare one.
    ShowMarks(part && part->IsRare);
}

void RandomBoxResultItem::Open(const PartsData& partsData, bool newItem, bool boutiqueItem) {
    isNewItem = newItem;
    isBoutiqueItem = boutiqueItem;
    if (Character* preview = character.Get()) {
        preview->ResetAllParts();
        preview->ChangePartsItem(partsData.PartType, partsData, 0);
        // The two colours are set for every part prize, whether or not the part is hair.
        preview->ChangeHairColor(
            engine::Color{HairMainColor[0], HairMainColor[1], HairMainColor[2], HairMainColor[3]},
            engine::Color{HairSubColor[0], HairSubColor[1], HairSubColor[2], HairSubColor[3]});
    }
    ShowMarks(partsData.IsRare);
}

void RandomBoxResultItem::ShowMarks(bool rare) {
    // This undoes the switch made by a background prize shown earlier in the same widget.
    if (Character* preview = character.Get()) preview->GetNode()->SetActive(true);
    if (engine::Image* image = backgroundObject.Get()) image->GetNode()->SetActive(false);
    SetShown(rareMark.Get(), !isBoutiqueItem && rare);
    SetShown(cloverMark.Get(), !isBoutiqueItem);
    // The text is set even for a boutique piece, where the clover mark is hidden.
    if (engine::Text* text = cloverText.Get()) text->SetText(rare ? "+2" : "+1");
}

void RandomBoxResultItem::Open(const BackgroundData& backgroundData, bool boutiqueItem) {
    // Being marked as new makes OnAnimationEnd return early, so no star ticket appears for a
    // background.
    isNewItem = true;
    isBoutiqueItem = boutiqueItem;
    if (Character* preview = character.Get()) preview->GetNode()->SetActive(false);
    if (engine::Image* image = backgroundObject.Get()) {
        std::shared_ptr<engine::Sprite> sprite =
            backgroundData.BackgroundType == BackgroundType::BackgroundImage
                ? AssetLoader::GetBackgroundImageSprite(backgroundData.ResourceName)
                : AssetLoader::GetBackgroundObjectSprite(backgroundData.ResourceName);
        MessageBoxImageSetter::SetItemImage(image, sprite, 1, false);
        // The size is read after the sprite is set, so that the scale is worked out from the
        // picture now shown.
        const engine::Vec2 size = image->Rect().SizeDelta();
        const float largest = std::max(size.x, size.y);
        // The longer side is fitted to the laid-out width and small pictures are never enlarged.
        // With a width of 200, a 400 by 300 picture gets 200 / 400 = 0.5, while a 100 by 80 one
        // would get 2 and is held at 1. A picture without a size keeps scale 1, which avoids a
        // division by zero.
        const float scale =
            largest > 0 ? std::min(1.0f, backgroundObjectImageOriginalSize / largest) : 1.0f;
        image->Rect().SetLocalScale({scale, scale});
    }
    SetShown(rareMark.Get(), false);
    SetShown(cloverMark.Get(), false);
}

void RandomBoxResultItem::OnAnimationEnd() {
    if (isNewItem) return;
    if (engine::Animator* own = animator.Get()) own->SetTrigger("Transfer");
}

void RandomBoxResultItem::OnClosed() {
    // The ticket is hidden directly, without waiting for the animator to act on "Reset"; both
    // steps also run for a new prize that never showed one.
    SetShown(starTicket.Get(), false);
    if (engine::Animator* own = animator.Get()) own->SetTrigger("Reset");
}
