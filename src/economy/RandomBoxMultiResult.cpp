/*
 * Shows the prizes of one multiple purchase, made in the random box or in the boutique. Both ways
 * of opening record the source in boutiqueItem, open the popup, fill the widgets from the front
 * and end in Finish, which hides the rest and sets the buttons and prices. The window stays hidden
 * while the capsule plays, until OnAnimationEnd reveals it and starts the widgets in use. The
 * more-buttons read boutiqueItem again to decide where the next purchase is made.
 */
#include "economy/RandomBoxMultiResult.h"

#include <utility>

#include "data/BackgroundData.h"
#include "data/ColorVariationData.h"
#include "data/GameConst.h"
#include "data/PartsData.h"
#include "economy/RandomBox.h"
#include "economy/RandomBoxPrices.h"
#include "economy/RandomBoxResult.h"
#include "economy/RandomBoxResultItem.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "persistence/SaveData.h"
#include "platform/UIButton.h"

MIMBREL_REGISTER_COMPONENT(RandomBoxMultiResult)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(RandomBoxMultiResult, "",
                      {{"capsule", Node, true},
                       {"dailyFree", Node},
                       {"onceMoreCookiePrice", Node},
                       {"window", Node, true},
                       {"onceMorePriceText", Node},
                       {"tenTimesMorePriceText", Node},
                       {"closeButton", Node, true},
                       {"onceMoreButton", Node},
                       {"tenTimesMoreButton", Node}})

namespace {

// Accepts null, so callers can pass what a weak handle returns without checking it first.
void SetShown(engine::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

}  // namespace

void RandomBoxMultiResult::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    capsule = binder.Find<engine::Animator>(fields, "capsule");
    dailyFree = binder.FindNode(fields, "dailyFree");
    onceMoreCookiePrice = binder.FindNode(fields, "onceMoreCookiePrice");
    window = binder.FindNode(fields, "window");
    onceMorePriceText = binder.Find<engine::Text>(fields, "onceMorePriceText");
    tenTimesMorePriceText = binder.Find<engine::Text>(fields, "tenTimesMorePriceText");
    closeButton = binder.Find<UIButton>(fields, "closeButton");
    onceMoreButton = binder.Find<UIButton>(fields, "onceMoreButton");
    tenTimesMoreButton = binder.Find<UIButton>(fields, "tenTimesMoreButton");
}

void RandomBoxMultiResult::InitializeSelf() {
    if (closeButton) closeButton->onPointerClick = [this] { Close(); };
    if (onceMoreButton) onceMoreButton->onPointerClick = [this] { OnClickedOnceMore(); };
    if (tenTimesMoreButton)
        tenTimesMoreButton->onPointerClick = [this] { OnClickedTenTimesMore(); };
    // Cleared first so that a repeated setup does not list the same widgets twice.
    items.clear();
    for (RandomBoxResultItem* prize :
         GetNode()->GetComponentsInChildren<RandomBoxResultItem>(true)) {
        prize->Initialize();
        items.emplace_back(prize);
    }
    // Only a warning, because the popup still works: both filling loops stop at the last widget,
    // and prizes beyond it are given but not shown.
    if (items.size() < size_t(GameConst::MultiRandomBoxCount))
        engine::Log::WarningF("RandomBoxMultiResult: {} prize widgets for {} prizes", items.size(),
                              GameConst::MultiRandomBoxCount);
}

void RandomBoxMultiResult::Open(const std::vector<RandomBoxPrize>& prizes, bool isSoldOut) {
    // The same popup may have shown a boutique purchase last time. If that stayed set, Finish
    // would show boutique prices and the more-buttons would buy from the boutique.
    boutiqueItem.reset();
    Open();
    size_t used = 0;
    for (const RandomBoxPrize& prize : prizes) {
        if (used >= items.size()) break;
        RandomBoxResultItem* widget = items[used].Get();
        if (!widget) continue;
        if (prize.id > GameConst::ColorVariationItemIndexStart) {
            const ColorVariationData* row = ColorVariationData::Find(prize.id);
            // The widget is not used up when a row is missing, so the next prize takes it and no
            // gap appears. With ten prizes and one missing row, widgets 0 to 8 are filled and
            // Finish hides widget 9.
            if (!row) continue;
            widget->Open(*row, prize.newItem, false);
        } else {
            const PartsData* row = PartsData::Find(prize.id);
            if (!row) continue;
            widget->Open(*row, prize.newItem, false);
        }
        widget->GetNode()->SetActive(true);
        ++used;
    }
    Finish(used, isSoldOut);
}

void RandomBoxMultiResult::OpenBoutique(const std::vector<int32_t>& itemIds,
                                        BoutiqueShowing boutique) {
    // Read before the move on the next line, after which the parameter's contents can no longer be
    // relied on.
    const bool soldOut = boutique.soldOut;
    boutiqueItem = std::move(boutique);
    Open();
    size_t used = 0;
    for (int32_t id : itemIds) {
        if (used >= items.size()) break;
        RandomBoxResultItem* widget = items[used].Get();
        if (!widget) continue;
        // The id boundary allows at most one of the two lookups, so variation and part are never
        // both set.
        const ColorVariationData* variation =
            id > GameConst::ColorVariationItemIndexStart ? ColorVariationData::Find(id) : nullptr;
        const PartsData* part =
            id <= GameConst::ColorVariationItemIndexStart ? PartsData::Find(id) : nullptr;
        // Backgrounds are tried first and win if the id is found there too. A variation is
        // accepted only when its part also has a row; otherwise it is logged and skipped like an
        // unknown id.
        if (const BackgroundData* background = BackgroundData::Find(id)) {
            widget->Open(*background, true);
        } else if (variation && PartsData::Find(variation->PartTypeId)) {
            widget->Open(*variation, true, true);
        } else if (part) {
            widget->Open(*part, true, true);
        } else {
            engine::Log::WarningF("RandomBoxMultiResult: boutique piece {} names no row", id);
            continue;
        }
        widget->GetNode()->SetActive(true);
        ++used;
    }
    Finish(used, soldOut);
}

void RandomBoxMultiResult::Finish(size_t used, bool isSoldOut) {
    // These widgets may still be active from an earlier, fuller result. After 7 prizes, the
    // widgets at 7, 8 and 9 are hidden.
    for (size_t i = used; i < items.size(); ++i)
        if (RandomBoxResultItem* widget = items[i].Get()) widget->GetNode()->SetActive(false);
    for (UIButton* button : {onceMoreButton, tenTimesMoreButton})
        if (button) button->GetNode()->SetActive(!isSoldOut);
    RandomBoxResult::SetPrices(onceMorePriceText.Get(), tenTimesMorePriceText.Get(),
                               boutiqueItem.has_value());
    const SaveData* saveData = SaveData::Instance();
    // The daily free draw belongs to the random box, so a boutique result shows the price instead.
    // The two displays exclude each other, and the price is also the one shown when there is no
    // save data.
    const bool free = !boutiqueItem && saveData && RandomBoxPrices::CanUseFree(*saveData);
    SetShown(dailyFree.Get(), free);
    SetShown(onceMoreCookiePrice.Get(), !free);
}

void RandomBoxMultiResult::OnOpened() {
    Popup<RandomBoxMultiResult>::OnOpened();
    // The widgets are filled behind the hidden window; the capsule's end event brings it back
    // through OnAnimationEnd.
    SetShown(window.Get(), false);
    RandomBoxResult::StartCapsule(capsule.Get(), false);
}

void RandomBoxMultiResult::OnAnimationEnd() {
    if (RandomBox* box = RandomBox::Instance()) box->Refresh();
    SetShown(window.Get(), true);
    // ActiveSelf is the widget's own flag, which Finish cleared for the unused ones, so only
    // widgets holding a prize of this result are started.
    for (const engine::WeakHandle<RandomBoxResultItem>& handle : items)
        if (RandomBoxResultItem* widget = handle.Get(); widget && widget->GetNode()->ActiveSelf())
            widget->OnAnimationEnd();
}

void RandomBoxMultiResult::OnClosed() {
    Popup<RandomBoxMultiResult>::OnClosed();
    if (RandomBox* box = RandomBox::Instance()) {
        box->Refresh();
        box->NoticeStarTicket();
    }
    // Unlike the loop in OnAnimationEnd, this one includes the hidden widgets, so each is reset
    // before the next opening.
    for (const engine::WeakHandle<RandomBoxResultItem>& handle : items)
        if (RandomBoxResultItem* widget = handle.Get()) widget->OnClosed();
}

void RandomBoxMultiResult::OnClickedOnceMore() {
    // Copied before closing, so the callback does not depend on what happens to the member. A
    // purchase that opens this popup again replaces boutiqueItem, which would destroy the function
    // while it is still running.
    std::optional<BoutiqueShowing> boutique = boutiqueItem;
    Close();
    if (boutique) {
        // A boutique result without a callback just closes; it does not fall through to a random
        // box draw, which would charge for something else.
        if (boutique->purchase) boutique->purchase();
    } else if (RandomBox* box = RandomBox::Instance()) {
        box->OnClickedSinglePurchase();
    }
}

void RandomBoxMultiResult::OnClickedTenTimesMore() {
    // The copy is needed for the same reason as in OnClickedOnceMore: multiPurchase may lead back
    // into OpenBoutique on this popup.
    std::optional<BoutiqueShowing> boutique = boutiqueItem;
    Close();
    if (boutique) {
        if (boutique->multiPurchase) boutique->multiPurchase();
    } else if (RandomBox* box = RandomBox::Instance()) {
        box->OnClickedMultiPurchase();
    }
}
