#pragma once

#include <cstdint>
#include <string>

#include "app/Popup.h"
#include "app/SpinWheelOpenType.h"
#include "core/Subscription.h"
#include "engine/tween/Tween.h"

class SpinWheel;
class UIButton;

namespace engine {
class Node;
}

// The spin-wheel offer: opens by chance at the shell's spin-wheel moments (the likelier the
// longer the play clock has run), offers a spin of the prize wheel for a rewarded advertisement,
// spins once the advertisement has paid, pays the prize and closes. An advertisement closed
// without its reward shows the offer again. The back key rejects the offer while it is shown and
// is ignored from the acceptance until the prize is paid.
//
// Layout fields (node names): "menu" (the offer with its buttons), "spinWheel",
// "acceptButton", "rejectButton" (UIButtons).
class SpinWheelMenu : public Popup<SpinWheelMenu> {
  public:
    // Seconds of play for each tenth of chance.
    static constexpr float SecondsPerChanceLevel = 30;
    // The cookies popup's text.
    static constexpr const char* GotCookiesKey = "Text/GotCookies";

    const char* TypeName() const override { return "SpinWheelMenu"; }

    engine::Node* menu = nullptr;
    SpinWheel* spinWheel = nullptr;
    UIButton* acceptButton = nullptr;
    UIButton* rejectButton = nullptr;
    // The opening kind's number, "|" and the clock level of the current opening.
    std::string logType;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Wires the buttons and the wheel, listens to the spin-wheel moments and the start.
    void InitializeSelf() override;
    // The base bookkeeping, then the offer is shown.
    void OnOpened() override;
    // The back key: a rejection while the offer shows; nothing from acceptance to payment.
    void Close() override;

    // Opens the offer with the chance the play clock gives (nothing while it is open).
    void OpenByChance(SpinWheelOpenType openType);
    // Ends the offer: analytics, the main scene's clock, the base close.
    void Close(bool isAccept);

    void OnClickedAcceptButton();
    void OnClickedRejectButton();
    // The advertisement paid: the wheel spins, its prize kept as pending until paid.
    void OnSpin();
    // Pays a prize an earlier run won and did not pay (at start).
    void PayPendingPrize();

    // The clock level of `seconds` of play: whole 30-second spans; −1 for a stopped clock.
    static int32_t ChanceLevel(float seconds);
    // The chance in percent that an offer opens after `seconds` of play: 10 for each level,
    // at most 100, none while stopped.
    static int32_t OfferPercent(float seconds);

  private:
    // The advertisement closed without its reward: the offer again.
    void OnClosedUnrewarded();
    // The wheel's celebration ended: the prize, then the close.
    void OnSpinFinished(int32_t segment);
    // Pays `segment` and announces it.
    static void PayPrize(int32_t segment);
    // Shows or hides the offer; the wheel moves to the middle while it is hidden.
    void ShowMenu(bool shown);

    // From a shown advertisement until the prize has been paid.
    bool accepted = false;
    // The wheel's place beside the offer, from the layout.
    float wheelX = 0;
    engine::Tween wheelTween;
    Subscription spinWheelMoment, mainSceneStarted;
};
