/*
 * Gives a catalogue widget the behaviour shared by the item kinds: its marks, its price check and
 * the steps of a purchase. Initialize binds the widget to a listed row and routes its tap to the
 * virtual OnClicked. A purchase goes from AskToBuy, which checks the balance and opens the
 * question, to PayAndTake, which takes the cookies and lets the subclass record the item through
 * OnPurchase. Ownership, viewed state and balance are read from SaveData on demand, so marks
 * already shown change only when they are reset and shown again.
 */
#include "editor_ui/Item.h"

#include "app/GetItemPopup.h"
#include "app/MainScene.h"
#include "app/MessageBoxNotEnoughCookie.h"
#include "app/MessageBoxYesNo.h"
#include "app/ShellEvents.h"
#include "data/GameConst.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/services/Services.h"
#include "persistence/SaveData.h"
#include "platform/UIButton.h"

namespace {
// Phrases of the not-enough-cookie box, the purchase box and the reward popup, and the price
// token of the purchase box.
constexpr const char* NotEnoughCookieKey = "Text/NotEnoughCookie";
constexpr const char* ConfirmGetItemKey = "Text/ConfirmGetItem";
constexpr const char* GotItKey = "Text/GotIt";
constexpr const char* RequireValueToken = "RequireValue";
}  // namespace

void Item::Initialize(int32_t enumType, int32_t id, const std::string&, bool) {
    enumTypeValue = enumType;
    typeId = id;
    engine::Node* widget = GetNode();
    widget->SetName("Item_" + std::to_string(id));
    // Must come before Icon and ColorMark below, which return null until the first lookup. Later
    // calls on a reused widget skip it, and Mark renews the pointers when needed.
    if (!marksFoundAt) FindMarks();
    engine::Node* iconNode = Icon();
    image = iconNode ? iconNode->GetComponent<engine::Image>() : nullptr;
    SetShown(ColorMark(), false);
    if (UIButton* button = widget->GetComponent<UIButton>())
        button->onPointerClick = [this] { OnClicked(); };
}

void Item::ResetStatus() {
    SetShown(Selected(), false);
    SetShown(CookieMark_01(), false);
    SetShown(CookieMark_02(), false);
    SetShown(NewMark(), false);
}

bool Item::IsViewedItem(int32_t id, bool isNewItem) const {
    if (!isNewItem) return true;
    const SaveData* saveData = SaveData::Instance();
    // With no save data, an item flagged new counts as not viewed, so its mark shows.
    return saveData && saveData->ViewedItems.Contains(id);
}

void Item::SetSelectedShown(bool shown) {
    SetShown(Selected(), shown);
}

bool Item::HasItem(int32_t id, int32_t requireCookie) {
    // Free items count as owned without a purchase record, even when there is no save data.
    if (requireCookie == 0) return true;
    const SaveData* saveData = SaveData::Instance();
    return saveData && saveData->PurchasedItems.Contains(id);
}

bool Item::CheckEnoughCookie(int32_t requireCookie, std::function<void()> onNextEarnedReward) {
    SaveData* saveData = SaveData::Instance();
    // A balance equal to the price is enough: 50 cookies cover a price of 50. Missing save data is
    // treated as too few.
    if (saveData && saveData->Cookie.Value() >= requireCookie) return true;
    MainScene* mainScene = MainScene::Instance();
    MessageBoxNotEnoughCookie* box =
        mainScene ? mainScene->GetPopup<MessageBoxNotEnoughCookie>() : nullptr;
    if (box) {
        // The follow-up travels with the event rather than running here, so it can resume the
        // purchase once a reward was earned.
        box->Open(
            engine::Services::Get().localization.GetPhrase(NotEnoughCookieKey),
            [retry = std::move(onNextEarnedReward)] { ShellEvents::CookieAdAsked.Publish(retry); });
    }
    return false;
}

bool Item::MarkViewed(int32_t id) {
    SaveData* saveData = SaveData::Instance();
    if (!saveData) return false;
    // The newly-obtained state goes first, and the never-viewed state is tried only if that
    // changed nothing, so one call clears one of the two at most.
    if (saveData->ViewedNewObtainedItem(id)) return true;
    return saveData->ViewedItem(id);
}

void Item::ShowPriceAndNewMarks(int32_t id, int32_t requireCookie, bool isNewItem) {
    // This only turns marks on, so a reused widget needs ResetStatus first or it keeps the marks
    // of its former item. A price equal to the constant still gets CookieMark_01; one cookie more
    // gets CookieMark_02.
    if (!HasItem(id, requireCookie)) {
        if (requireCookie > GameConst::ConsumeStandardCookieForItem)
            SetShown(CookieMark_02(), true);
        else
            SetShown(CookieMark_01(), true);
    }
    if (!IsViewedItem(id, isNewItem)) SetShown(NewMark(), true);
}

engine::Node* Item::Mark(engine::Node* Marks::*mark) const {
    if (!marksFoundAt) return nullptr;
    // Guards against dangling pointers: the count covers nodes anywhere, so marks found at count 7
    // are looked up again once it reads 9, even if this widget lost nothing.
    if (*marksFoundAt != engine::Node::DestroyedCount()) FindMarks();
    return marks.*mark;
}

void Item::FindMarks() const {
    const engine::Node* widget = GetNode();
    marksFoundAt = engine::Node::DestroyedCount();
    // Cleared first so that a missing widget leaves null marks instead of old pointers.
    marks = {};
    if (!widget) return;
    marks.selected = widget->FindChild(SelectedName);
    marks.colorMark = widget->FindChild(ColorMarkName);
    marks.cookieMark01 = widget->FindChild(CookieMark01Name);
    marks.cookieMark02 = widget->FindChild(CookieMark02Name);
    marks.icon = widget->FindChild(IconName);
    marks.newMark = widget->FindChild(NewMarkName);
}

void Item::SetShown(engine::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

void Item::AskToBuy(int32_t price,
                    const std::function<void(MessageBoxYesNo&, const std::string&)>& openBox) {
    // The follow-up starts the purchase over, so the balance is checked again and the question
    // still asked after a reward.
    if (!CheckEnoughCookie(price, [this] { PurchaseItemWithCookie(); })) return;
    engine::Services& services = engine::Services::Get();
    // The token has to be set before GetPhrase below, which builds the question with the price in
    // it.
    services.localization.SetToken(RequireValueToken, std::to_string(price));
    MainScene* mainScene = MainScene::Instance();
    if (MessageBoxYesNo* box = mainScene ? mainScene->GetPopup<MessageBoxYesNo>() : nullptr)
        openBox(*box, services.localization.GetPhrase(ConfirmGetItemKey));
}

void Item::PayAndTake(int32_t price) {
    SaveData* saveData = SaveData::Instance();
    if (!saveData) return;
    // The balance is not compared with the price here, so callers must have passed
    // CheckEnoughCookie first. From 120 cookies, a price of 50 leaves 70.
    saveData->Cookie.SetValue(saveData->Cookie.Value() - price);
    OnPurchase();
    // This hides the selection mark along with the price and new marks, so a selection has to be
    // shown after this call.
    ResetStatus();
}

void Item::ShowReward(std::shared_ptr<engine::Sprite> sprite, float scale, bool isGradationColor) {
    MainScene* mainScene = MainScene::Instance();
    if (GetItemPopup* popup = mainScene ? mainScene->GetPopup<GetItemPopup>() : nullptr)
        popup->Open(std::move(sprite), scale,
                    engine::Services::Get().localization.GetPhrase(GotItKey), isGradationColor);
}
