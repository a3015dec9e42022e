/*
 * Runs the popup that presents one prize from the random box or the boutique. Each Open overload
 * stores the facts of the prize, opens the popup, then fills the prize widget, the icon and the
 * prices. OnOpened hides the window behind the capsule animation, and OnAnimationEnd reveals it.
 * Whether boutiqueItem holds a value decides the capsule variant, the prices and where the
 * more-buttons lead.
 */
#include "economy/RandomBoxResult.h"

#include <string>
#include <utility>

#include "core/SoundPlayer.h"
#include "data/AssetLoader.h"
#include "data/BackgroundData.h"
#include "data/ColorVariationData.h"
#include "data/GameConst.h"
#include "data/PartsData.h"
#include "economy/RandomBox.h"
#include "economy/RandomBoxResultItem.h"
#include "editor_ui/CategoryIcons.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "persistence/SaveData.h"
#include "platform/UIButton.h"

MIMBREL_REGISTER_COMPONENT(RandomBoxResult)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(RandomBoxResult, "",
                      {{"capsule", Node, true},
                       {"colorMark", Node},
                       {"window", Node, true},
                       {"categoryIcon", Node},
                       {"item", Node, true},
                       {"onceMorePriceText", Node},
                       {"tenTimesMorePriceText", Node},
                       {"closeButton", Node, true},
                       {"onceMoreButton", Node},
                       {"tenTimesMoreButton", Node}})

namespace {

void SetShown(engine::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

}  // namespace

void RandomBoxResult::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    capsule = binder.Find<engine::Animator>(fields, "capsule");
    colorMark = binder.FindNode(fields, "colorMark");
    window = binder.FindNode(fields, "window");
    categoryIcon = binder.Find<engine::Image>(fields, "categoryIcon");
    item = binder.Find<RandomBoxResultItem>(fields, "item");
    onceMorePriceText = binder.Find<engine::Text>(fields, "onceMorePriceText");
    tenTimesMorePriceText = binder.Find<engine::Text>(fields, "tenTimesMorePriceText");
    closeButton = binder.Find<UIButton>(fields, "closeButton");
    onceMoreButton = binder.Find<UIButton>(fields, "onceMoreButton");
    tenTimesMoreButton = binder.Find<UIButton>(fields, "tenTimesMoreButton");
}

void RandomBoxResult::InitializeSelf() {
    if (closeButton) closeButton->onPointerClick = [this] { Close(); };
    if (onceMoreButton) onceMoreButton->onPointerClick = [this] { OnClickedOnceMore(); };
    if (tenTimesMoreButton)
        tenTimesMoreButton->onPointerClick = [this] { OnClickedTenTimesMore(); };
    // The prize widget is prepared here, ahead of the Open calls that rely on the picture width it
    // remembers.
    if (RandomBoxResultItem* prize = item.Get()) prize->Initialize();
}

void RandomBoxResult::StartCapsule(engine::Animator* animator, bool isCapsule) {
    // A missing animator skips only the animation; the sound below still plays.
    if (animator) {
        animator->SetBool("IsCapsule", isCapsule);
        animator->SetTrigger("Open");
    }
    const SaveData* saveData = SaveData::Instance();
    if (saveData && saveData->option.sound)
        if (SoundPlayer* player = SoundPlayer::Instance()) {
            player->SetAudioClip(AssetLoader::GetSound(OpenSound));
            player->Play(false);
        }
}

void RandomBoxResult::SetPrices(engine::Text* onceMore, engine::Text* tenTimesMore, bool boutique) {
    // The labels give the cookie price whatever the balances are: with a price of 40 and 10 draws
    // they read 40 and 400.
    const int32_t once =
        boutique ? GameConst::ConsumeCookieForBoutiqueItem : GameConst::ConsumeCookieForRandomBox;
    if (onceMore) onceMore->SetText(std::to_string(once));
    if (tenTimesMore) tenTimesMore->SetText(std::to_string(once * GameConst::MultiRandomBoxCount));
}

void RandomBoxResult::SetMoreButtonsShown(bool shown) {
    for (UIButton* button : {onceMoreButton, tenTimesMoreButton})
        if (button) button->GetNode()->SetActive(shown);
}

void RandomBoxResult::Open(const ColorVariationData& colorVariationData, bool newPrize,
                           bool isSoldOut, std::optional<BoutiqueShowing> boutique) {
    const PartsData* part = PartsData::Find(colorVariationData.PartTypeId);
    // Leaving before any member is written keeps the popup closed and its earlier state untouched.
    if (!part) {
        engine::Log::WarningF("RandomBoxResult: variation {} names no part; nothing shown",
                              colorVariationData.ColorVariationId);
        return;
    }
    newItem = newPrize;
    // This has to be stored before Open(), because OnOpened reads boutiqueItem to choose the
    // capsule animation.
    boutiqueItem = std::move(boutique);
    Open();
    if (RandomBoxResultItem* prize = item.Get())
        prize->Open(colorVariationData, newItem, boutiqueItem.has_value());
    SetData(*part, isSoldOut);
    SetShown(colorMark.Get(), true);
}

void RandomBoxResult::Open(const PartsData& partsData, bool newPrize, bool isSoldOut,
                           std::optional<BoutiqueShowing> boutique) {
    newItem = newPrize;
    boutiqueItem = std::move(boutique);
    Open();
    if (RandomBoxResultItem* prize = item.Get())
        prize->Open(partsData, newItem, boutiqueItem.has_value());
    SetData(partsData, isSoldOut);
    SetShown(colorMark.Get(), false);
}

void RandomBoxResult::SetData(const PartsData& partsData, bool isSoldOut) {
    // The part type is used directly as an index, so CategoryIcons::Parts must follow the order of
    // the enum and have an entry for each value that can occur here.
    if (engine::Image* icon = categoryIcon.Get())
        icon->SetSprite(AssetLoader::GetUISprite(
            std::string(CategoryIcons::Parts[static_cast<size_t>(partsData.PartType)])));
    SetMoreButtonsShown(!isSoldOut);
    SetPrices(onceMorePriceText.Get(), tenTimesMorePriceText.Get(), boutiqueItem.has_value());
}

void RandomBoxResult::Open(const BackgroundData& backgroundData, BoutiqueShowing boutique) {
    // A boutique background is presented as new in every case, so it never turns into a star
    // ticket.
    newItem = true;
    boutiqueItem = std::move(boutique);
    Open();
    if (RandomBoxResultItem* prize = item.Get()) prize->Open(backgroundData, true);
    if (engine::Image* icon = categoryIcon.Get())
        icon->SetSprite(AssetLoader::GetUISprite(std::string(
            CategoryIcons::Backgrounds[static_cast<size_t>(backgroundData.BackgroundType)])));
    // The flag is read from the member because the parameter was moved from above.
    SetMoreButtonsShown(!boutiqueItem->soldOut);
    SetPrices(onceMorePriceText.Get(), tenTimesMorePriceText.Get(), true);
    SetShown(colorMark.Get(), false);
}

bool RandomBoxResult::OpenBoutique(int32_t itemId, BoutiqueShowing boutique) {
    // Backgrounds are looked up first, so an id found in that table is never tried as a variation
    // or a part.
    if (const BackgroundData* background = BackgroundData::Find(itemId)) {
        Open(*background, std::move(boutique));
        return true;
    }
    if (itemId > GameConst::ColorVariationItemIndexStart) {
        // The part is checked here as well because Open returns nothing: without the check, a
        // variation with no part would show no popup and still be reported as true.
        if (const ColorVariationData* variation = ColorVariationData::Find(itemId);
            variation && PartsData::Find(variation->PartTypeId)) {
            // The flag is copied out before the call, since the order in which arguments are
            // evaluated is not fixed and the same object is moved from in that call.
            const bool soldOut = boutique.soldOut;
            Open(*variation, true, soldOut, std::move(boutique));
            return true;
        }
    } else if (const PartsData* part = PartsData::Find(itemId)) {
        const bool soldOut = boutique.soldOut;
        Open(*part, true, soldOut, std::move(boutique));
        return true;
    }
    engine::Log::WarningF("RandomBoxResult: boutique piece {} names no row; nothing shown", itemId);
    return false;
}

void RandomBoxResult::OnOpened() {
    Popup<RandomBoxResult>::OnOpened();
    SetShown(window.Get(), false);
    // A random-box draw sets "IsCapsule" to true, a boutique purchase to false.
    StartCapsule(capsule.Get(), !boutiqueItem);
}

void RandomBoxResult::OnAnimationEnd() {
    // The box display is refreshed as the prize is revealed; OnClosed refreshes it again, which
    // covers a popup closed before the animation ends.
    if (RandomBox* box = RandomBox::Instance()) box->Refresh();
    SetShown(window.Get(), true);
    if (RandomBoxResultItem* prize = item.Get()) prize->OnAnimationEnd();
}

void RandomBoxResult::OnClosed() {
    Popup<RandomBoxResult>::OnClosed();
    if (RandomBox* box = RandomBox::Instance()) {
        box->Refresh();
        box->NoticeStarTicket();
    }
    // The widget is reset on each close, so the next prize does not start from the star-ticket
    // state of this one.
    if (RandomBoxResultItem* prize = item.Get()) prize->OnClosed();
}

void RandomBoxResult::OnClickedOnceMore() {
    // The callback runs from a local copy, so a purchase that opens this popup again can replace
    // boutiqueItem without destroying the function being run. The copy is made before Close, and
    // closing comes first so that the next result finds the popup closed.
    std::optional<BoutiqueShowing> boutique = boutiqueItem;
    Close();
    if (boutique) {
        if (boutique->purchase) boutique->purchase();
    } else if (RandomBox* box = RandomBox::Instance()) {
        box->OnClickedSinglePurchase();
    }
}

void RandomBoxResult::OnClickedTenTimesMore() {
    std::optional<BoutiqueShowing> boutique = boutiqueItem;
    Close();
    if (boutique) {
        // An empty callback is skipped, which leaves the popup simply closed.
        if (boutique->multiPurchase) boutique->multiPurchase();
    } else if (RandomBox* box = RandomBox::Instance()) {
        box->OnClickedMultiPurchase();
    }
}
