/*
 * Leads the wheel offer from a spin-wheel moment to the paid prize. A moment may open the popup,
 * accepting shows a rewarded advertisement, its reward starts the wheel, and the wheel's end pays
 * the segment and closes the offer. These steps arrive as separate callbacks, and `accepted`
 * carries the state between them, holding off the back key and the reject button. The segment is
 * stored when the spin starts, so PayPendingPrize can still pay it after a later start of the main
 * scene.
 */
#include "economy/SpinWheelMenu.h"

#include <algorithm>
#include <cmath>

#include "app/GetItemPopup.h"
#include "app/MainScene.h"
#include "app/ShellEvents.h"
#include "economy/RandomBox.h"
#include "economy/SpinWheel.h"
#include "economy/SpinWheelPrize.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "engine/services/Services.h"
#include "engine/tween/Tween.h"
#include "persistence/SaveData.h"
#include "platform/AnalyticsManager.h"
#include "platform/UIButton.h"
#include "scene/AdsManager.h"
#include "scene/RewardedRetryableAds.h"

MIMBREL_REGISTER_COMPONENT(SpinWheelMenu)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(SpinWheelMenu, "",
                      {{"menu", Node, true},
                       {"spinWheel", Node, true},
                       {"acceptButton", Node, true},
                       {"rejectButton", Node, true}})

namespace {

// Seconds the wheel takes to the middle when the offer hides.
constexpr float WheelMoveTime = 0.3f;
// The analytics component while it takes events, else null.
AnalyticsManager* Analytics() {
    MainScene* mainScene = MainScene::HasInstance() ? MainScene::Instance() : nullptr;
    AnalyticsManager* analytics = mainScene ? mainScene->AnalyticsManager() : nullptr;
    // Analytics that are not initialized count as absent, so Close needs just one null test and
    // drops the event.
    return analytics && analytics->AnalyticsInitialized() ? analytics : nullptr;
}

}  // namespace

void SpinWheelMenu::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    menu = binder.FindNode(fields, "menu");
    spinWheel = binder.Find<SpinWheel>(fields, "spinWheel");
    acceptButton = binder.Find<UIButton>(fields, "acceptButton");
    rejectButton = binder.Find<UIButton>(fields, "rejectButton");
}

void SpinWheelMenu::InitializeSelf() {
    if (acceptButton) acceptButton->onPointerClick = [this] { OnClickedAcceptButton(); };
    if (rejectButton) rejectButton->onPointerClick = [this] { OnClickedRejectButton(); };
    // Read before the offer first slides the wheel away; ShowMenu needs this place to put the
    // wheel back.
    if (spinWheel) wheelX = spinWheel->GetNode()->Rect().AnchoredPosition().x;
    if (spinWheel) spinWheel->onFinished = [this](int32_t segment) { OnSpinFinished(segment); };
    spinWheelMoment = ShellEvents::SpinWheelMoment.Subscribe(
        [this](const SpinWheelOpenType& openType) { OpenByChance(openType); });
    mainSceneStarted =
        ShellEvents::MainSceneStarted.Subscribe([this](const Signal&) { PayPendingPrize(); });
}

int32_t SpinWheelMenu::ChanceLevel(float seconds) {
    if (seconds < 0) return -1;
    // Rounded down, so 95 seconds are level 3.
    return static_cast<int32_t>(std::floor(seconds / SecondsPerChanceLevel));
}

int32_t SpinWheelMenu::OfferPercent(float seconds) {
    // The clamp turns the −1 of a stopped clock into 0 percent and holds the chance at 100 from
    // 300 seconds on.
    return std::clamp(ChanceLevel(seconds) * 10, 0, 100);
}

void SpinWheelMenu::OpenByChance(SpinWheelOpenType openType) {
    if (IsOpened() || !MainScene::HasInstance()) return;
    const float seconds = MainScene::Instance()->LastSpinWheelTime();
    const int32_t percent = OfferPercent(seconds);
    // A certain outcome draws nothing, so that other users of the generator see the same
    // numbers whatever the moments were.
    const bool opens = percent >= 100 || (percent > 0 && engine::Random::Range(0, 100) < percent);
    engine::Log::InfoF("Spin-wheel chance {}: {} %, {}", SpinWheelOpenTypeName(openType), percent,
                       opens ? "the offer opens" : "no offer");
    if (!opens) return;
    // Kept from the opening for the analytics event in Close. The level is not capped as the
    // percentage is: 400 seconds log level 13 at a chance of 100.
    logType =
        std::to_string(static_cast<int>(openType)) + "|" + std::to_string(ChanceLevel(seconds));
    Open();
}

void SpinWheelMenu::OnOpened() {
    Popup<SpinWheelMenu>::OnOpened();
    accepted = false;
    ShowMenu(true);
}

void SpinWheelMenu::ShowMenu(bool shown) {
    if (menu) menu->SetActive(shown);
    if (!spinWheel) return;
    engine::Node* node = spinWheel->GetNode();
    // A slide still running would go on moving the wheel after it has been set back beside the
    // offer.
    wheelTween.Kill();
    if (shown)
        node->Rect().SetAnchoredPosition({wheelX, node->Rect().AnchoredPosition().y});
    else
        wheelTween = engine::Tween::MoveAnchoredX(node, 0, WheelMoveTime).SetLink(node);
}

void SpinWheelMenu::Close() {
    if (accepted) {
        engine::Log::Info("SpinWheelMenu: the back key waits for the spin's prize");
        return;
    }
    Close(false);
}

// Both outcomes end here. The event's text puts the answer before the opening's record, so a
// `logType` of "2|4" is sent as "True|2|4" after a paid spin.
void SpinWheelMenu::Close(bool isAccept) {
    if (AnalyticsManager* analytics = Analytics())
        analytics->SendEvent(
            "spinwheel", {{"raw_data", std::string(isAccept ? "True" : "False") + "|" + logType}});
    if (MainScene::HasInstance()) MainScene::Instance()->OnSpinWheelClosed(isAccept);
    accepted = false;
    // The qualified call reaches the base directly. A plain Close() would enter the override
    // above, which calls this method again.
    Popup<SpinWheelMenu>::Close();
}

void SpinWheelMenu::OnClickedAcceptButton() {
    if (accepted || !AdsManager::HasInstance()) return;
    RewardedRetryableAds* ads = AdsManager::Instance()->RetryableAds;
    if (!ads) return;
    const bool shown = ads->Show(
        nullptr, [this] { OnSpin(); }, [this] { OnClosedUnrewarded(); });
    // With no advertisement shown, the offer stays as it was and both buttons keep working.
    if (!shown) return;
    accepted = true;
    ShowMenu(false);
}

void SpinWheelMenu::OnClickedRejectButton() {
    if (!accepted) Close(false);
}

void SpinWheelMenu::OnClosedUnrewarded() {
    accepted = false;
    // The flag is reset in either case, but the menu and the wheel are put back only while the
    // popup is still open.
    if (IsOpened()) ShowMenu(true);
}

void SpinWheelMenu::OnSpin() {
    // The busy test keeps a second reward from restarting a turning wheel and replacing the
    // pending segment.
    if (!IsOpened() || !spinWheel || spinWheel->IsBusy()) return;
    // An advertisement shown after the retry question never hid the offer.
    accepted = true;
    // Skipped when accepting has already hidden the menu, so the wheel's slide is not started
    // over.
    if (menu && menu->ActiveSelf()) ShowMenu(false);
    SpinWheelPrize::StorePending(spinWheel->Spin());
}

void SpinWheelMenu::OnSpinFinished(int32_t segment) {
    // Paid before the close, because Close clears `accepted`, which until then keeps the back key
    // from ending the offer.
    PayPrize(segment);
    Close(true);
}

void SpinWheelMenu::PayPrize(int32_t segment) {
    SaveData* saveData = SaveData::Instance();
    // Leaves before Pay clears the pending segment, so without save data the prize stays stored
    // for a later start.
    if (!saveData) return;
    // An even segment is the random box's gift draw, with the box's result popup.
    SpinWheelPrize::Pay(*saveData, segment, [] {
        RandomBox* box = RandomBox::Instance();
        if (!box || !box->DrawingLots(false, true))
            engine::Log::Warning("SpinWheel: the random box gave no prize");
    });
    engine::Log::InfoF("SpinWheel: segment {} paid", segment);
    // A draw segment is announced by the random box's own popup; only the cookie segments
    // continue.
    if (SpinWheelPrize::IsDraw(segment)) return;
    if (GetItemPopup* popup = GetItemPopup::Instance())
        popup->Open(SpinWheelPrize::CookiesFor(segment), 0,
                    engine::Services::Get().localization.GetPhrase(GotCookiesKey), nullptr);
}

// Needs neither the open popup nor the wheel, since PayPrize works from the segment number alone.
void SpinWheelMenu::PayPendingPrize() {
    const std::optional<int32_t> pending = SpinWheelPrize::Pending();
    if (!pending) return;
    engine::Log::InfoF("Paying the spin-wheel prize of segment {} won in an earlier run", *pending);
    PayPrize(*pending);
}
