/*
 * Runs the random-box popup: it picks a price, has the manager's lots draw the prizes, reports
 * paid draws to analytics and hands the prizes to a result popup. The balance labels follow the
 * save data through subscriptions, while the price and sold-out display changes only when Refresh
 * runs. prevStarTicket links the steps: it is stored on opening and at each press, before the
 * draw, and NoticeStarTicket later compares it with the current balance. Opening hides the main
 * menu and closing restores it.
 */
#include "economy/RandomBox.h"

#include <optional>
#include <string>

#include "app/MainScene.h"
#include "app/MessageBoxNotEnoughCookie.h"
#include "app/ShellEvents.h"
#include "data/ColorVariationData.h"
#include "data/GameConst.h"
#include "data/PartsData.h"
#include "economy/RandomBoxManager.h"
#include "economy/RandomBoxMultiResult.h"
#include "economy/RandomBoxResult.h"
#include "editor_ui/MainMenu.h"
#include "editor_ui/SubMenu.h"
#include "editor_ui/SubMenuTab.h"
#include "engine/core/Log.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/services/Services.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "persistence/SaveData.h"
#include "platform/AnalyticsManager.h"
#include "platform/UIButton.h"

MIMBREL_REGISTER_COMPONENT(RandomBox)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(RandomBox, "",
                      {{"consumeCookie", Node},
                       {"consumeStarTicket", Node},
                       {"dailyFree", Node},
                       {"purchaseButtons", Node, true},
                       {"soldOut", Node, true},
                       {"starTicketEffect", Node},
                       {"cloverText", Node},
                       {"cookieText", Node},
                       {"starText", Node},
                       {"closeButton", Node, true},
                       {"multiPurchaseButton", Node, true},
                       {"singlePurchaseButton", Node, true},
                       {"randomBoxManager", Node, true}})

namespace {

// Accepts null, so optional layout nodes and expired handles can be passed straight in.
void SetShown(engine::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

// The studio's main menu, or none in a scene without it.
MainMenu* FindMainMenu() {
    // When several menus exist, the first one found is used.
    std::vector<MainMenu*> menus = engine::World::Instance().FindObjectsOfType<MainMenu>(true);
    return menus.empty() ? nullptr : menus.front();
}

}  // namespace

void RandomBox::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    consumeCookie = binder.FindNode(fields, "consumeCookie");
    consumeStarTicket = binder.FindNode(fields, "consumeStarTicket");
    dailyFree = binder.FindNode(fields, "dailyFree");
    purchaseButtons = binder.FindNode(fields, "purchaseButtons");
    soldOut = binder.FindNode(fields, "soldOut");
    starTicketEffect = binder.Find<engine::Image>(fields, "starTicketEffect");
    cloverText = binder.Find<engine::Text>(fields, "cloverText");
    cookieText = binder.Find<engine::Text>(fields, "cookieText");
    starText = binder.Find<engine::Text>(fields, "starText");
    closeButton = binder.Find<UIButton>(fields, "closeButton");
    multiPurchaseButton = binder.Find<UIButton>(fields, "multiPurchaseButton");
    singlePurchaseButton = binder.Find<UIButton>(fields, "singlePurchaseButton");
    randomBoxManager = binder.Find<RandomBoxManager>(fields, "randomBoxManager");
}

void RandomBox::Awake() {
    Popup<RandomBox>::Awake();
    randomBoxAsked = ShellEvents::RandomBoxAsked.Subscribe([this](const Signal&) { Open(); });
    // Has the contents built when the main scene starts, without waiting for the box to be opened.
    mainSceneStarted = ShellEvents::MainSceneStarted.Subscribe([this](const Signal&) {
        if (randomBoxManager) randomBoxManager->EnsureBuilt();
    });
}

void RandomBox::InitializeSelf() {
    if (engine::Image* effect = starTicketEffect.Get()) effect->GetNode()->SetActive(false);
    if (SaveData* saveData = SaveData::Instance()) {
        // Each callback fetches its label anew, because the weak handle can expire while the
        // subscription is still held.
        cloverSubscription = saveData->Clover.Subscribe([this](int32_t value) {
            if (engine::Text* text = cloverText.Get()) text->SetText(std::to_string(value));
        });
        cookieSubscription = saveData->Cookie.Subscribe([this](int32_t value) {
            if (engine::Text* text = cookieText.Get()) text->SetText(std::to_string(value));
        });
        // Shows the balance against the price of one draw: 7 tickets at a price of 10 read "7/10".
        starTicketSubscription = saveData->StarTicket.Subscribe([this](int32_t value) {
            if (engine::Text* text = starText.Get())
                text->SetText(std::to_string(value) + "/" +
                              std::to_string(GameConst::ConsumeStarTicketForOnce));
        });
    }
    if (closeButton) closeButton->onPointerClick = [this] { Close(); };
    if (singlePurchaseButton)
        singlePurchaseButton->onPointerClick = [this] { OnClickedSinglePurchase(); };
    if (multiPurchaseButton)
        multiPurchaseButton->onPointerClick = [this] { OnClickedMultiPurchase(); };
}

// The flash is registered under the effect's node, so killing by that node keeps it from running
// on after the popup is gone.
void RandomBox::OnDestroy() {
    if (engine::Image* effect = starTicketEffect.Get())
        engine::TweenManager::Kill(effect->GetNode());
}

// Without save data no free draw is offered.
bool RandomBox::CanUseFree() {
    const SaveData* saveData = SaveData::Instance();
    return saveData && RandomBoxPrices::CanUseFree(*saveData);
}

void RandomBox::OnClickedSinglePurchase() {
    // Stored before the draw, since paying with tickets changes the balance that NoticeStarTicket
    // compares.
    if (const SaveData* saveData = SaveData::Instance())
        prevStarTicket = saveData->StarTicket.Value();
    DrawingLots();
}

void RandomBox::OnClickedMultiPurchase() {
    if (const SaveData* saveData = SaveData::Instance())
        prevStarTicket = saveData->StarTicket.Value();
    MultiDrawingLots();
}

// Chooses the price from the current balances; when nothing is affordable it ends in the message
// box and no draw is tried.
void RandomBox::DrawingLots() {
    const SaveData* saveData = SaveData::Instance();
    if (!saveData) return;
    const RandomBoxPrice price = RandomBoxPrices::Single(*saveData);
    if (price == RandomBoxPrice::NotEnough) {
        OpenNotEnoughCookie();
        return;
    }
    Draw(price);
}

// isFree wins over useStarTicket. The price choice is skipped here, because the caller has already
// made it.
bool RandomBox::DrawingLots(bool useStarTicket, bool isFree) {
    if (isFree) return Draw(std::nullopt);
    return Draw(useStarTicket ? RandomBoxPrice::StarTicket : RandomBoxPrice::Cookie);
}

// An empty price means a gift. The steps are ordered: draw, analytics, sold-out check, result
// popup.
bool RandomBox::Draw(std::optional<RandomBoxPrice> price) {
    SaveData* saveData = SaveData::Instance();
    if (!saveData || !randomBoxManager) return false;
    RandomBoxPool& pool = randomBoxManager->Pool();
    RandomBoxLots& lots = randomBoxManager->Lots();
    const std::optional<RandomBoxPrize> prize =
        price ? lots.Single(*saveData, *price) : lots.Gift(*saveData);
    // The display is refreshed on failure because the pool may have turned out to be empty.
    if (!prize) {
        engine::Log::Warning("RandomBox: nothing could be drawn; nothing was charged");
        Refresh();
        return false;
    }
    // An empty optional equals neither price, so a gift sends no events, and neither does the
    // daily free draw.
    if (price == RandomBoxPrice::StarTicket || price == RandomBoxPrice::Cookie)
        SendDrawEvents({*prize}, price == RandomBoxPrice::StarTicket, "Random_Single");
    // Asked after the draw, so that winning the last item already counts as sold out.
    const bool isSoldOut = !pool.CanUseRandomBox();
    RandomBoxResult* result = RandomBoxResult::Instance();
    // The prize has been drawn by now, so a missing result popup still counts as success.
    if (!result) return true;
    // Prize ids share one number range: those above the start index are colour variations, and the
    // start index itself and lower ids are looked up as parts.
    if (prize->id > GameConst::ColorVariationItemIndexStart) {
        if (const ColorVariationData* row = ColorVariationData::Find(prize->id))
            result->Open(*row, prize->newItem, isSoldOut);
    } else if (const PartsData* row = PartsData::Find(prize->id)) {
        result->Open(*row, prize->newItem, isSoldOut);
    }
    return true;
}

// Ignores the daily free draw and star tickets; only the cookie balance decides whether it goes
// ahead.
void RandomBox::MultiDrawingLots() {
    SaveData* saveData = SaveData::Instance();
    if (!saveData || !randomBoxManager) return;
    if (saveData->Cookie.Value() < RandomBoxPrices::MultipleCookies()) {
        OpenNotEnoughCookie();
        return;
    }
    const std::vector<RandomBoxPrize> prizes = randomBoxManager->Lots().Multiple(*saveData);
    // An empty result leaves without events or a result popup, and the refresh brings the display
    // up to date.
    if (prizes.empty()) {
        engine::Log::Warning("RandomBox: nothing could be drawn; nothing was charged");
        Refresh();
        return;
    }
    // Star tickets are never used here, hence the fixed false.
    SendDrawEvents(prizes, false, "Random_Multi");
    if (RandomBoxMultiResult* result = RandomBoxMultiResult::Instance())
        result->Open(prizes, !randomBoxManager->Pool().CanUseRandomBox());
}

void RandomBox::SendDrawEvents(const std::vector<RandomBoxPrize>& prizes, bool useStarTicket,
                               const char* randomType) {
    MainScene* mainScene = MainScene::Instance();
    AnalyticsManager* analytics = mainScene ? mainScene->AnalyticsManager() : nullptr;
    // Events are dropped, not kept for later, while analytics is not ready.
    if (!analytics || !analytics->AnalyticsInitialized()) return;
    // One event per prize, then one for the request: a draw of ten prizes sends eleven events.
    for (const RandomBoxPrize& prize : prizes)
        analytics->SendEvent("use_random_box",
                             {{"random_item_id", std::to_string(prize.id)},
                              {"new_item", prize.newItem ? "True" : "False"},
                              {"use_star_ticket", useStarTicket ? "True" : "False"}});
    analytics->SendEvent("request_random_item", {{"random_type", randomType}});
}

// The callback captures nothing, so it does not depend on this popup still existing when the user
// answers.
void RandomBox::OpenNotEnoughCookie() {
    if (MessageBoxNotEnoughCookie* box = MessageBoxNotEnoughCookie::Instance())
        box->Open(engine::Services::Get().localization.GetPhrase(NotEnoughCookieKey),
                  [] { ShellEvents::CookieAdAsked.Publish(nullptr); });
}

// Call it after anything that changes the balances or the pool, since no subscription does so
// here.
void RandomBox::Refresh() {
    if (!randomBoxManager) return;
    if (randomBoxManager->CanUseRandomBox()) {
        SetShown(soldOut.Get(), false);
        SetShown(purchaseButtons.Get(), true);
        const bool free = CanUseFree();
        // Free comes before tickets and tickets before cookies, so exactly one price is meant to
        // show: with a free draw due and 10 tickets held, only dailyFree appears.
        const bool tickets = !free && RandomBoxManager::CanUseStarTicket();
        SetShown(dailyFree.Get(), free);
        SetShown(consumeStarTicket.Get(), tickets);
        SetShown(consumeCookie.Get(), !free && !tickets);
    } else {
        SetShown(soldOut.Get(), true);
        SetShown(purchaseButtons.Get(), false);
    }
}

void RandomBox::NoticeStarTicket() {
    const SaveData* saveData = SaveData::Instance();
    engine::Image* effect = starTicketEffect.Get();
    // Any difference counts, up or down: 12 at the press and 2 now flashes, 12 and 12 does not.
    // The stored balance is left as it is.
    if (!saveData || !effect || saveData->StarTicket.Value() == prevStarTicket) return;
    engine::Node* node = effect->GetNode();
    node->SetActive(true);
    // An earlier flash has to stop before the scale and colour are reset, or it would keep
    // overwriting them.
    engine::TweenManager::Kill(node);
    node->Rect().SetLocalScale({FlashStartScale, FlashStartScale});
    effect->SetColor(engine::Color{1, 1, 1, 1});
    // The scale runs from 0 to 0.3 s and the fade from 0.2 to 0.4 s, so one pass takes 0.4 s and
    // both take 0.8 s. The node stays active afterwards, faded to zero alpha.
    engine::Tween::MakeSequence()
        .Append(engine::Tween::Scale(node, FlashEndScale, FlashSeconds))
        .Insert(FlashFadeAt, engine::Tween::Fade(effect, 0, FlashFadeSeconds))
        .SetLoops(2)
        .SetId(node);
}

void RandomBox::OnOpened() {
    Popup<RandomBox>::OnOpened();
    MainMenu* mainMenu = FindMainMenu();
    // Read before the menu is hidden below; OnClosed relies on it to decide whether to bring the
    // menu back.
    isMainMenuActived = mainMenu && mainMenu->GetNode()->ActiveInHierarchy();
    if (isMainMenuActived) {
        mainMenu->GetNode()->SetActive(false);
        if (mainMenu->subMenu) mainMenu->subMenu->GetNode()->SetActive(false);
    }
    // Taken afresh at opening, so tickets gained while the box was closed do not count as a
    // change.
    if (const SaveData* saveData = SaveData::Instance())
        prevStarTicket = saveData->StarTicket.Value();
    Refresh();
}

// Undoes what OnOpened hid, and does nothing beyond the base close in a scene without a main menu.
void RandomBox::OnClosed() {
    Popup<RandomBox>::OnClosed();
    MainMenu* mainMenu = FindMainMenu();
    if (!mainMenu) return;
    if (isMainMenuActived) {
        mainMenu->GetNode()->SetActive(true);
        if (mainMenu->subMenu) mainMenu->subMenu->GetNode()->SetActive(true);
    } else if (SubMenu* subMenu = mainMenu->subMenu; subMenu && subMenu->partsTab) {
        subMenu->partsTab->Refresh();
        subMenu->partsTab->RefreshCurrentCategoryItems();
    }
    // Runs in both cases, after the menu's visibility is settled.
    mainMenu->Refresh();
}
