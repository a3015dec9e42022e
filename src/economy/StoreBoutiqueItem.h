#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "economy/BoutiqueCandidates.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakHandle.h"

class Character;
class Store;
class UIButton;

namespace engine {
class LayoutBinder;
class Node;
class Text;
}  // namespace engine

// One boutique item of the store's boutique tab: a preview wearing its parts, its sale window,
// buttons that buy one piece (50 cookies) or up to ten (50 for each piece given) and one that
// lists its contents, dots until the first purchase and a cover once nothing is left to win.
// An item outside its yearly window hides itself when it wakes and so is never offered.
//
// Layout fields (node names): "redDotMulti", "redDotSingle", "soldOut" (objects),
// "multiPurchaseButton", "purchaseButton", "viewListButton" (UIButtons), "character" (a preview
// Character), "multiPriceText", "windowText" (texts); values "shopIndex", "openDate" and
// "closeDate" (the window as "MM/dd"; empty for always).
class StoreBoutiqueItem : public engine::Component {
  public:
    // Phrase keys of the window line ("{0}" and "{1}" stand for the days) and of an item always
    // on sale.
    static constexpr const char* WindowKey = "Store/SaleWindow";
    static constexpr const char* AlwaysKey = "Store/AlwaysOnSale";

    const char* TypeName() const override { return "StoreBoutiqueItem"; }

    engine::WeakHandle<engine::Node> redDotMulti;
    engine::WeakHandle<engine::Node> redDotSingle;
    engine::WeakHandle<engine::Node> soldOut;
    UIButton* multiPurchaseButton = nullptr;
    UIButton* purchaseButton = nullptr;
    UIButton* viewListButton = nullptr;
    Character* character = nullptr;
    engine::WeakHandle<engine::Text> multiPriceText;
    engine::WeakHandle<engine::Text> windowText;
    int32_t shopIndex = 0;
    std::string openDate;
    std::string closeDate;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Finds the store, wires the buttons, shows the window and hides the item outside it.
    void Awake() override;

    // True when the item is on sale today (decided once, when the screen is read).
    bool IsOpenDate() const;
    // Lists the contents and the candidates once, from the save data of that moment.
    void BuildCandidates();
    // The first time the store opens: the contents, the candidates and the preview; then
    // refreshes.
    void Initialize();
    // The dots, the cover and the ten-piece price.
    void Refresh();
    // Buys one piece; too few cookies open the not-enough-cookie box.
    void Purchase();
    // Buys up to ten pieces at 50 each; too few cookies for what is left open the box.
    void MultiPurchase();

    // What can still be won (the debug action forces picks through it).
    BoutiqueCandidates& Candidates() { return candidates; }

  private:
    // Opens the not-enough-cookie box, whose yes asks for the cookie advertisement.
    static void OpenNotEnoughCookie();
    // Sends "purchase_boutique" for one piece.
    void SendPieceEvent(int32_t id) const;
    // Sends "request_random_item" of `randomType`.
    static void SendRequestEvent(const char* randomType);
    // Tells the store and shows the pieces: one in the random box's single result, the pieces
    // of a multiple purchase in its multiple result, both in their boutique look, whose
    // more-buttons buy again here.
    void OnPurchased(const std::vector<BoutiqueCandidates::Candidate>& pieces, bool multiple);

    engine::WeakHandle<Store> store;
    BoutiqueCandidates candidates;
    // True once the preview wears the item's parts.
    bool dressed = false;
    // True when today lies in the sale window, decided when the screen is read.
    bool onSale = false;
};
