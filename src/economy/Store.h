#pragma once

#include <vector>

#include "app/Popup.h"
#include "app/StoreTab.h"
#include "core/Subscription.h"
#include "engine/scene/WeakHandle.h"

class BackgroundData;
class PartsData;
class StoreBoutiqueItem;
class TabGroup;
class UIButton;

namespace engine {
class LayoutBinder;
class Node;
class Text;
}  // namespace engine

// The store: the boutique tab with the boutique items on sale, a tab that leads to the random
// box, a tab with cookies for an advertisement and the tab of the free daily cookies. It opens
// on the boutique tab whenever the shell asks for it, or on the tab asked for; dots on the tabs
// tell of boutique items never bought from and of free cookies waiting, and a side panel lists
// one boutique item's contents.
//
// Layout fields (node names): "freeCookieMark", "newBoutiqueMark" (objects),
// "boutiqueContentsList" (the side panel), "boutiqueContentsItemRoot" (parent of its entries),
// "closeButton", "closeContentsListButton", "randomBoxButton", "cookieAdButton" (UIButtons),
// "tabGroup" (a TabGroup), "cookieText" (a text showing the balance).
class Store : public Popup<Store> {
  public:
    // Name of the contents panel's entry template.
    static constexpr const char* ContentsItemTemplate = "BoutiqueContentsItem";
    // Seconds the contents panel takes to slide in or out.
    static constexpr float ContentsSlideSeconds = 0.3f;
    // Phrase key of the advertisement question.
    static constexpr const char* ConfirmCookieAdsKey = "Text/ConfirmCookieAds";

    const char* TypeName() const override { return "Store"; }

    engine::WeakHandle<engine::Node> freeCookieMark;
    engine::WeakHandle<engine::Node> newBoutiqueMark;
    engine::Node* boutiqueContentsList = nullptr;
    engine::Node* boutiqueContentsItemRoot = nullptr;
    UIButton* closeButton = nullptr;
    UIButton* closeContentsListButton = nullptr;
    UIButton* randomBoxButton = nullptr;
    UIButton* cookieAdButton = nullptr;
    TabGroup* tabGroup = nullptr;
    engine::WeakHandle<engine::Text> cookieText;
    // The boutique items on sale (those outside their window hid themselves when they woke).
    std::vector<engine::WeakHandle<StoreBoutiqueItem>> boutiqueItems;
    // A boutique purchase happened since the store opened.
    bool isDirty = false;
    // The contents panel's entries, in display order.
    std::vector<engine::WeakHandle<engine::Node>> boutiqueContentsItems;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Popup wake, the tabs' callback, the panel slid out; listens for the shell's store asks and
    // for boutique items looked at for the first time (the dots follow), and answers the store
    // button's question. (The popup hides itself here, so its Start waits for the first
    // opening.)
    void Awake() override;
    // Wires the buttons and binds the balance.
    void InitializeSelf() override;
    // The dots.
    void Start() override;
    // Drops the store button's question.
    void OnDestroy() override;

    // Opens on `tab`.
    void OpenOn(StoreTab tab);
    // Selects `tab` in the tab group.
    void SelectTab(StoreTab tab);
    // Shows the two dots as they are now.
    void Refresh();
    // True when the free cookies can be taken today.
    static bool IsActiveFreeCookieMark();
    // True when some boutique item on sale was never bought from.
    bool IsActiveNewBoutiqueMark() const;
    // Marks that the catalogue must show won pieces when the store closes.
    void OnPurchasedBoutiqueItem() { isDirty = true; }
    // Lists the parts, then the background items, and slides the panel in.
    void OpenBoutiqueContentsList(const std::vector<const PartsData*>& partsContents,
                                  const std::vector<const BackgroundData*>& backgroundContents);
    // Slides the panel out.
    void CloseBoutiqueContentsList();

    // Popup bookkeeping, the boutique items' contents, the boutique tab.
    void OnOpened() override;
    // Popup bookkeeping; after a purchase the menus and the catalogue show what was won.
    void OnClosed() override;

  private:
    // The entry at `index` of the panel's pool, made from the template when missing.
    engine::Node* ContentsEntry(size_t index);
    // Closes the store and asks for the random box.
    void OnClickedRandomBoxButton();
    // Asks whether to watch an advertisement for cookies.
    void OnClickedCookieAdButton();

    Subscription askedSubscription;
    Subscription viewedSubscription;
    Subscription cookieSubscription;
};
