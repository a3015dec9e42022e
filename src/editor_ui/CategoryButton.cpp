/*
 * Runs one category button: its tap, its selected or deselected picture and its new-item dot.
 * Initialize stores the category and subscribes to two save-data subjects, whose handlers end in
 * Refresh, where HasNewItems decides the dot again. A tap changes this button only; taking the
 * selection off another one needs a call to its Deselect.
 */
#include "editor_ui/CategoryButton.h"

#include "data/AssetLoader.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "persistence/SaveData.h"
#include "platform/UIButton.h"

MIMBREL_REGISTER_COMPONENT(CategoryButton)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(CategoryButton, "", {{"icon", Node}, {"newMark", Node}, {"background", Node}})

void CategoryButton::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    icon = binder.Find<engine::Image>(fields, "icon");
    newMark = binder.Find<engine::Image>(fields, "newMark");
    background = binder.Find<engine::Image>(fields, "background");
}

bool CategoryButton::HasNewItems() const {
    // Flagged rows are checked first, since they need neither the save data nor categoryOf.
    if (!newItems.Empty()) return true;
    const SaveData* saveData = SaveData::Instance();
    if (!saveData || !categoryOf) return false;
    for (int32_t id : saveData->NewObtainedItems.Members())
        if (categoryOf(id) == enumTypeValue) return true;
    return false;
}

// categoryOf should be set before this call, or the first Refresh cannot count obtained items.
void CategoryButton::Initialize(int32_t enumType, const std::string& iconName, IntSet newItemIds) {
    enumTypeValue = enumType;
    newItems = std::move(newItemIds);
    if (engine::Image* image = icon.Get()) image->SetSprite(AssetLoader::GetUISprite(iconName));
    if (UIButton* button = GetNode()->GetComponent<UIButton>())
        button->onPointerClick = [this] { OnClicked(); };
    // Sets the dot at once, even when there is no save data to subscribe to.
    Refresh();
    if (SaveData* saveData = SaveData::Instance()) {
        newObtainedSubscription =
            saveData->NewObtainedItemSubject.Subscribe([this](const bool&) { Refresh(); });
        viewedSubscription = saveData->ViewedItemSubject.Subscribe([this](const int32_t& id) {
            // The viewed id has to leave newItems before Refresh, or the dot would still count it.
            newItems.Remove(id);
            Refresh();
        });
    }
}

void CategoryButton::OnClicked() {
    // The picture changes before the tab is told, so the tab's handler has the last word on it.
    SetBackgroundSprite(NormalSprite);
    if (onClicked) onClicked();
}

void CategoryButton::Deselect() {
    SetBackgroundSprite(DisableSprite);
}

void CategoryButton::Refresh() {
    if (engine::Image* mark = newMark.Get()) mark->GetNode()->SetActive(HasNewItems());
}

void CategoryButton::SetBackgroundSprite(const char* spriteName) {
    if (engine::Image* image = background.Get())
        image->SetSprite(AssetLoader::GetUISprite(spriteName));
}
