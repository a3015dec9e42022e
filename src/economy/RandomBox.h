#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/Popup.h"
#include "core/Subscription.h"
#include "economy/RandomBoxPrices.h"
#include "economy/RandomBoxPrize.h"
#include "engine/scene/WeakHandle.h"

class RandomBoxManager;
class UIButton;

namespace engine {
class Image;
class LayoutBinder;
class Node;
class Text;
}  // namespace engine

// The random box: the balances, the contents list, and the buttons of a single draw (free once
// a day, else 10 star tickets when 10 are held, else 40 cookies) and of a multiple draw (40
// cookies per prize, up to ten). It opens when the shell asks for it (the main menu's and the
// colour selector's random-box buttons); once everything has been won it shows sold out.
//
// Layout fields (node names): "consumeCookie", "consumeStarTicket", "dailyFree" (the single
// button's three prices), "purchaseButtons" (both buttons' parent), "soldOut" (objects),
// "starTicketEffect" (an image), "cloverText", "cookieText", "starText" (texts),
// "closeButton", "multiPurchaseButton", "singlePurchaseButton" (UIButtons), "randomBoxManager"
// (the RandomBoxManager, on the popup's own object, listed before the popup so that it wakes
// with the scene).
class RandomBox : public Popup<RandomBox> {
  public:
    // Phrase key of the not-enough-cookie box.
    static constexpr const char* NotEnoughCookieKey = "Text/NotEnoughCookie";
    // The flash of a changed star-ticket balance: start scale, end scale, seconds, fade start
    // and fade length, played twice.
    static constexpr float FlashStartScale = 0.5f;
    static constexpr float FlashEndScale = 1.8f;
    static constexpr float FlashSeconds = 0.3f;
    static constexpr float FlashFadeAt = 0.2f;
    static constexpr float FlashFadeSeconds = 0.2f;

    const char* TypeName() const override { return "RandomBox"; }

    engine::WeakHandle<engine::Node> consumeCookie;
    engine::WeakHandle<engine::Node> consumeStarTicket;
    engine::WeakHandle<engine::Node> dailyFree;
    engine::WeakHandle<engine::Node> purchaseButtons;
    engine::WeakHandle<engine::Node> soldOut;
    engine::WeakHandle<engine::Image> starTicketEffect;
    engine::WeakHandle<engine::Text> cloverText;
    engine::WeakHandle<engine::Text> cookieText;
    engine::WeakHandle<engine::Text> starText;
    UIButton* closeButton = nullptr;
    UIButton* multiPurchaseButton = nullptr;
    UIButton* singlePurchaseButton = nullptr;
    RandomBoxManager* randomBoxManager = nullptr;
    // The star-ticket balance when a draw button (of the box or of a result) was last pressed.
    int32_t prevStarTicket = 0;
    // The main menu was shown when the box opened (it comes back when the box closes).
    bool isMainMenuActived = false;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Popup wake, then listens for the shell's asks and the main scene's start.
    void Awake() override;
    // Binds the balances, wires the buttons, hides the flash.
    void InitializeSelf() override;
    // Stops the flash.
    void OnDestroy() override;

    // The single draw: free when due, else star tickets or cookies, else the not-enough box.
    void DrawingLots();
    // One draw with its result popup: paid with star tickets or cookies, or, with `isFree`, a
    // gift (a spin-wheel prize) that charges nothing, sends nothing and keeps the daily free
    // draw. False when nothing was drawn.
    bool DrawingLots(bool useStarTicket, bool isFree);
    // The multiple draw (never free, never star tickets): up to ten prizes at 40 cookies each.
    void MultiDrawingLots();
    // True when the daily free draw is due.
    static bool CanUseFree();
    // The price and sold-out display.
    void Refresh();
    // Flashes the star-ticket effect when the balance differs from the one at the last press.
    void NoticeStarTicket();

    // The draw buttons (also the result popups' more-buttons): remember the star-ticket
    // balance, then draw.
    void OnClickedSinglePurchase();
    void OnClickedMultiPurchase();

    // Hides the main menu and sub-menu when they are shown, then Refresh.
    void OnOpened() override;
    // Brings the menus back, or refreshes the editor's parts list; the main menu's marks.
    void OnClosed() override;

  private:
    // One draw at `price` (none: a gift) with its result popup; false when nothing was drawn.
    bool Draw(std::optional<RandomBoxPrice> price);
    // Sends the analytics events of a paid draw.
    static void SendDrawEvents(const std::vector<RandomBoxPrize>& prizes, bool useStarTicket,
                               const char* randomType);
    // The not-enough-cookie box; its yes shows the cookie advertisement.
    static void OpenNotEnoughCookie();

    Subscription randomBoxAsked;
    Subscription mainSceneStarted;
    Subscription cloverSubscription;
    Subscription cookieSubscription;
    Subscription starTicketSubscription;
};
