/*
 * Holds what the catalogue item kinds share: finding a widget's marks, showing them from the save
 * data and buying with cookies. A purchase runs in steps: AskToBuy checks the balance and opens
 * the question, the yes answer is expected to reach GetItemWithCookie, and PayAndTake deducts the
 * price and calls OnPurchase. ShowPriceAndNewMarks only turns marks on, so ResetStatus has to
 * clear the old ones first.
 */
#include "editor_ui/Item.h"

#include "app/GetItemPopup.h"
#include "app/MainScene.h"
#include "app/MessageBoxNotEnoughCookie.h"
#include "app/MessageBoxYesNo.h"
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

void Item::Initialize(Items* owner, int32_t enumType, int32_t id, const std::string&, bool) {
    items = owner;
    enumTypeValue = enumType;
    typeId = id;
    engine::Node* widget = GetNode();
    widget->SetName("Item_" + std::to_string(id));
    // A child missing from the template leaves its handle null; SetShown ignores such marks, and
    // the icon is checked before its image is looked up.
    selected = widget->FindChild(SelectedName);
    colorMark = widget->FindChild(ColorMarkName);
    cookieMark01 = widget->FindChild(CookieMark01Name);
    cookieMark02 = widget->FindChild(CookieMark02Name);
    icon = widget->FindChild(IconName);
    newMark = widget->FindChild(NewMarkName);
    image = icon.Get() ? icon->GetComponent<engine::Image>() : nullptr;
    SetShown(colorMark.Get(), false);
    if (UIButton* button = widget->GetComponent<UIButton>())
        button->onPointerClick = [this] { OnClicked(); };
}

void Item::ResetStatus() {
    SetShown(selected.Get(), false);
    SetShown(cookieMark01.Get(), false);
    SetShown(cookieMark02.Get(), false);
    SetShown(newMark.Get(), false);
}

// Rows not flagged new count as viewed without a look at the save data. A flagged row with no save
// data counts as not viewed, so its new mark shows.
bool Item::IsViewedItem(int32_t id, bool isNewItem) const {
    if (!isNewItem) return true;
    const SaveData* saveData = SaveData::Instance();
    return saveData && saveData->ViewedItems.Contains(id);
}

void Item::SetSelectedShown(bool shown) {
    SetShown(selected.Get(), shown);
}

bool Item::HasItem(int32_t id, int32_t requireCookie) {
    // Free items are owned without a purchase record, even when there is no save data.
    if (requireCookie == 0) return true;
    const SaveData* saveData = SaveData::Instance();
    return saveData && saveData->PurchasedItems.Contains(id);
}

bool Item::CheckEnoughCookie(int32_t requireCookie, std::function<void()>) {
    SaveData* saveData = SaveData::Instance();
    // A balance equal to the price is enough: 30 cookies pay for an item of 30. Missing save data
    // takes the same path as too few cookies.
    if (saveData && saveData->Cookie.Value() >= requireCookie) return true;
    MainScene* mainScene = MainScene::Instance();
    MessageBoxNotEnoughCookie* box =
        mainScene ? mainScene->GetPopup<MessageBoxNotEnoughCookie>() : nullptr;
    if (box) {
        box->Open(engine::Services::Get().localization.GetPhrase(NotEnoughCookieKey),
                  [] { engine::Log::Info("Rewarded cookie advertisement is not available yet"); });
    }
    return false;
}

bool Item::MarkViewed(int32_t id) {
    SaveData* saveData = SaveData::Instance();
    if (!saveData) return false;
    // ViewedItem runs only when the first call reports no change, so one call handles at most one
    // of the two states.
    if (saveData->ViewedNewObtainedItem(id)) return true;
    return saveData->ViewedItem(id);
}

void Item::ShowPriceAndNewMarks(int32_t id, int32_t requireCookie, bool isNewItem) {
    if (!HasItem(id, requireCookie)) {
        // A price equal to the constant still gets the first mark; only a higher one gets the
        // second.
        if (requireCookie > GameConst::ConsumeStandardCookieForItem)
            SetShown(cookieMark02.Get(), true);
        else
            SetShown(cookieMark01.Get(), true);
    }
    if (!IsViewedItem(id, isNewItem)) SetShown(newMark.Get(), true);
}

void Item::SetShown(engine::Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

void Item::AskToBuy(int32_t price,
                    const std::function<void(MessageBoxYesNo&, const std::string&)>& openBox) {
    if (!CheckEnoughCookie(price, [this] { PurchaseItemWithCookie(); })) return;
    engine::Services& services = engine::Services::Get();
    // The token is set before GetPhrase so that the question can carry the current price.
    services.localization.SetToken(RequireValueToken, std::to_string(price));
    MainScene* mainScene = MainScene::Instance();
    if (MessageBoxYesNo* box = mainScene ? mainScene->GetPopup<MessageBoxYesNo>() : nullptr)
        openBox(*box, services.localization.GetPhrase(ConfirmGetItemKey));
}

void Item::PayAndTake(int32_t price) {
    SaveData* saveData = SaveData::Instance();
    if (!saveData) return;
    saveData->Cookie.SetValue(saveData->Cookie.Value() - price);
    // The price is paid before OnPurchase runs, so an override sees the reduced balance.
    // ResetStatus comes last and hides the price mark, and the selection mark with it.
    OnPurchase();
    ResetStatus();
}

void Item::ShowReward(std::shared_ptr<engine::Sprite> sprite, float scale, bool isGradationColor) {
    MainScene* mainScene = MainScene::Instance();
    if (GetItemPopup* popup = mainScene ? mainScene->GetPopup<GetItemPopup>() : nullptr)
        popup->Open(std::move(sprite), scale,
                    engine::Services::Get().localization.GetPhrase(GotItKey), isGradationColor);
}
