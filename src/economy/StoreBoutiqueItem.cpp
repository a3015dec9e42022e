/*
 * Runs one boutique offer from its layout to the result screens. Configure reads the fields and
 * fixes whether the item is on sale, Awake wires the buttons, and Initialize builds the candidates
 * that the price, the cover and both purchases rely on. A purchase checks the balance, has
 * BoutiqueSales pick the pieces, reports them to analytics and ends in OnPurchased. That refreshes
 * the item and opens a result whose more-buttons lead back to Purchase or MultiPurchase.
 */
#include "economy/StoreBoutiqueItem.h"

#include "app/MainScene.h"
#include "app/MessageBoxNotEnoughCookie.h"
#include "app/ShellEvents.h"
#include "character/Character.h"
#include "data/PartsData.h"
#include "economy/BoutiqueSaleWindow.h"
#include "economy/BoutiqueSales.h"
#include "economy/BoutiqueShowing.h"
#include "economy/RandomBoxMultiResult.h"
#include "economy/RandomBoxResult.h"
#include "economy/Store.h"
#include "engine/core/Log.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "engine/services/Services.h"
#include "persistence/SaveData.h"
#include "platform/AnalyticsManager.h"
#include "platform/UIButton.h"

MIMBREL_REGISTER_COMPONENT(StoreBoutiqueItem)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(StoreBoutiqueItem, "",
                      {{"redDotMulti", Node, true},
                       {"redDotSingle", Node, true},
                       {"soldOut", Node, true},
                       {"multiPurchaseButton", Node, true},
                       {"purchaseButton", Node, true},
                       {"viewListButton", Node, true},
                       {"character", Node},
                       {"multiPriceText", Node},
                       {"windowText", Node},
                       {"shopIndex", Integer, true},
                       {"openDate", Text},
                       {"closeDate", Text}})

namespace {

// The phrase `key` with "{0}" and "{1}" filled.
std::string Format(const char* key, const std::string& first, const std::string& second) {
    // Fills the first occurrence of each placeholder, whose three characters are replaced: "{0} -
    // {1}" with "12/01" and "12/25" gives "12/01 - 12/25". A phrase that lacks a placeholder
    // simply omits that value.
    std::string line = engine::Services::Get().localization.GetPhrase(key);
    if (const size_t at = line.find("{0}"); at != std::string::npos) line.replace(at, 3, first);
    if (const size_t at = line.find("{1}"); at != std::string::npos) line.replace(at, 3, second);
    return line;
}

// The analytics component while it is ready, else null.
AnalyticsManager* ReadyAnalytics() {
    // Callers get null without a main scene, without the component or before it has initialized,
    // and then drop their event instead of keeping it for later.
    MainScene* mainScene = MainScene::Instance();
    AnalyticsManager* analytics = mainScene ? mainScene->AnalyticsManager() : nullptr;
    return analytics && analytics->AnalyticsInitialized() ? analytics : nullptr;
}

}  // namespace

void StoreBoutiqueItem::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    redDotMulti = binder.FindNode(fields, "redDotMulti");
    redDotSingle = binder.FindNode(fields, "redDotSingle");
    soldOut = binder.FindNode(fields, "soldOut");
    multiPurchaseButton = binder.Find<UIButton>(fields, "multiPurchaseButton");
    purchaseButton = binder.Find<UIButton>(fields, "purchaseButton");
    viewListButton = binder.Find<UIButton>(fields, "viewListButton");
    character = binder.Find<Character>(fields, "character");
    multiPriceText = binder.Find<engine::Text>(fields, "multiPriceText");
    windowText = binder.Find<engine::Text>(fields, "windowText");
    shopIndex = engine::LayoutBinder::Int(fields, "shopIndex", 0);
    openDate = engine::LayoutBinder::String(fields, "openDate", "");
    closeDate = engine::LayoutBinder::String(fields, "closeDate", "");
    // The window is decided once per run, as the screen is read.
    onSale = BoutiqueSaleWindow::IsOpenDate(openDate, closeDate, LocalDateTime::Now());
}

void StoreBoutiqueItem::Awake() {
    store = GetNode()->GetComponentInParent<Store>();
    if (multiPurchaseButton) multiPurchaseButton->onPointerClick = [this] { MultiPurchase(); };
    if (purchaseButton) purchaseButton->onPointerClick = [this] { Purchase(); };
    if (viewListButton)
        viewListButton->onPointerClick = [this] {
            // The contents are read at the tap, not when the button is wired, because the
            // candidates are built only after Awake.
            if (Store* owner = store.Get())
                owner->OpenBoutiqueContentsList(candidates.PartsContents(),
                                                candidates.BackgroundContents());
        };
    // Both days are needed for the window line; if either is empty, the always phrase is shown.
    if (engine::Text* text = windowText.Get())
        text->SetText(openDate.empty() || closeDate.empty()
                          ? engine::Services::Get().localization.GetPhrase(AlwaysKey)
                          : Format(WindowKey, openDate, closeDate));
    if (!onSale) GetNode()->SetActive(false);
}

bool StoreBoutiqueItem::IsOpenDate() const {
    return onSale;
}

void StoreBoutiqueItem::BuildCandidates() {
    // Without save data nothing is built and a later call tries again; once built, further calls
    // leave the candidates alone.
    if (const SaveData* saveData = SaveData::Instance(); saveData && !candidates.IsBuilt())
        candidates.Build(shopIndex, *saveData);
}

void StoreBoutiqueItem::Initialize() {
    BuildCandidates();
    // Dressing happens once, so reopening the store only refreshes. The reset comes first so that
    // the preview starts without other parts.
    if (character && !dressed) {
        dressed = true;
        character->ResetAllParts();
        for (const PartsData* row : candidates.PartsContents())
            character->ChangePartsItem(row->PartType, *row, 0);
    }
    Refresh();
}

void StoreBoutiqueItem::Refresh() {
    const SaveData* saveData = SaveData::Instance();
    // Missing save data counts as viewed, which keeps both dots off.
    const bool viewed = !saveData || saveData->ViewedBoutiqueItems.Contains(shopIndex);
    if (engine::Node* dot = redDotMulti.Get()) dot->SetActive(!viewed);
    if (engine::Node* dot = redDotSingle.Get()) dot->SetActive(!viewed);
    if (engine::Node* cover = soldOut.Get()) cover->SetActive(candidates.IsSoldOut());
    if (engine::Text* text = multiPriceText.Get(); text && saveData)
        text->SetText(std::to_string(BoutiqueSales::MultipleCookies(*saveData, candidates)));
}

void StoreBoutiqueItem::OpenNotEnoughCookie() {
    if (MessageBoxNotEnoughCookie* box = MessageBoxNotEnoughCookie::Instance())
        box->Open(engine::Services::Get().localization.GetPhrase("Text/NotEnoughCookie"),
                  [] { ShellEvents::CookieAdAsked.Publish(nullptr); });
}

void StoreBoutiqueItem::Purchase() {
    SaveData* saveData = SaveData::Instance();
    if (!saveData) return;
    // Comes before the sold-out test so that the test judges the candidates against what the save
    // data holds now.
    candidates.DropHeld(*saveData);
    if (candidates.IsSoldOut()) {
        engine::Log::InfoF("Boutique {}: nothing left to win", shopIndex);
        Refresh();
        return;
    }
    // A balance equal to the price is enough: at 50 cookies a piece, 50 buys and 49 opens the box.
    if (saveData->Cookie.Value() < BoutiqueSales::PieceCookies()) return OpenNotEnoughCookie();
    const auto piece = BoutiqueSales::Single(*saveData, shopIndex, candidates);
    // Without a piece there is no event and no result screen, only a refresh.
    if (!piece) return Refresh();
    SendPieceEvent(piece->id);
    SendRequestEvent("Boutique_Single");
    OnPurchased({*piece}, false);
}

void StoreBoutiqueItem::MultiPurchase() {
    SaveData* saveData = SaveData::Instance();
    if (!saveData) return;
    // The price covers the pieces still to be won, up to ten. At 50 each, three left cost 150, and
    // a balance of 120 opens the box instead of buying two.
    const int32_t asked = BoutiqueSales::MultipleCookies(*saveData, candidates);
    // A price of zero means nothing is left. It must be caught before the balance test, which a
    // price of zero would pass.
    if (asked == 0) {
        engine::Log::InfoF("Boutique {}: nothing left to win", shopIndex);
        Refresh();
        return;
    }
    if (saveData->Cookie.Value() < asked) return OpenNotEnoughCookie();
    const auto pieces = BoutiqueSales::Multiple(*saveData, shopIndex, candidates);
    if (pieces.empty()) return Refresh();
    // Sends one event for each piece but a single request event for the whole purchase.
    for (const auto& piece : pieces) SendPieceEvent(piece.id);
    SendRequestEvent("Boutique_Multi");
    OnPurchased(pieces, true);
}

void StoreBoutiqueItem::SendPieceEvent(int32_t id) const {
    if (AnalyticsManager* analytics = ReadyAnalytics())
        analytics->SendEvent("purchase_boutique", {{"boutique_id", std::to_string(shopIndex)},
                                                   {"boutique_item_id", std::to_string(id)}});
}

void StoreBoutiqueItem::SendRequestEvent(const char* randomType) {
    if (AnalyticsManager* analytics = ReadyAnalytics())
        analytics->SendEvent("request_random_item", {{"random_type", randomType}});
}

void StoreBoutiqueItem::OnPurchased(const std::vector<BoutiqueCandidates::Candidate>& pieces,
                                    bool multiple) {
    // Runs after the sale, so the dots, cover and price already reflect it when the result opens.
    // Callers pass at least one piece, which the single result relies on when it takes the front
    // one.
    Refresh();
    // Marks the store dirty, which makes the menus and the catalogue show the won pieces once it
    // closes.
    if (Store* owner = store.Get()) owner->OnPurchasedBoutiqueItem();
    BoutiqueShowing showing;
    showing.soldOut = candidates.IsSoldOut();
    // The result screen keeps these callbacks and may outlast this item. The weak handle turns a
    // late tap into nothing instead of a call on a destroyed object.
    const engine::WeakHandle<StoreBoutiqueItem> self(this);
    showing.purchase = [self] {
        if (StoreBoutiqueItem* item = self.Get()) item->Purchase();
    };
    showing.multiPurchase = [self] {
        if (StoreBoutiqueItem* item = self.Get()) item->MultiPurchase();
    };
    // The ten-piece button asks for what is left, as the item's own button does.
    const SaveData* saveData = SaveData::Instance();
    // Computed after the sale: with 13 candidates and ten just won, the button asks 150 for the
    // remaining three.
    const std::string multiPrice =
        std::to_string(saveData ? BoutiqueSales::MultipleCookies(*saveData, candidates) : 0);
    if (!multiple) {
        RandomBoxResult* result = RandomBoxResult::Instance();
        // The price is written only if the result did open; otherwise its text stays untouched.
        if (!result || !result->OpenBoutique(pieces.front().id, std::move(showing))) return;
        if (engine::Text* text = result->tenTimesMorePriceText.Get()) text->SetText(multiPrice);
        return;
    }
    std::vector<int32_t> ids;
    for (const auto& piece : pieces) ids.push_back(piece.id);
    RandomBoxMultiResult* result = RandomBoxMultiResult::Instance();
    if (!result) return;
    result->OpenBoutique(ids, std::move(showing));
    if (engine::Text* text = result->tenTimesMorePriceText.Get()) text->SetText(multiPrice);
}
