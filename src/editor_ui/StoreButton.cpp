/*
 * Keeps the store button's two marks up to date and asks for the store on a click. Configure has
 * to run before Initialize, since it finds the marks' nodes and reads the store version that
 * Refresh compares. Refresh works out both marks afresh each time, so other code changes the state
 * first and then calls it.
 */
#include "editor_ui/StoreButton.h"

#include "app/ShellEvents.h"
#include "engine/core/Log.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/scene/Node.h"
#include "persistence/SaveData.h"

MIMBREL_REGISTER_COMPONENT(StoreButton)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(StoreButton, "MainMenuButton",
                      {{"redDot", Node}, {"specialDeco", Node}, {"storeVersion", Integer}})

void StoreButton::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    MainMenuButton::Configure(fields, binder);
    redDot = binder.FindNode(fields, "redDot");
    specialDeco = binder.FindNode(fields, "specialDeco");
    storeVersion = engine::LayoutBinder::Int(fields, "storeVersion", 0);
}

void StoreButton::Initialize() {
    Refresh();
    if (SaveData* saveData = SaveData::Instance())
        boutiqueSubscription =
            saveData->ViewedBoutiqueItemSubject.Subscribe([this](const int32_t&) { Refresh(); });
}

void StoreButton::Refresh() {
    // The query is tested before the call because calling an empty std::function throws. Without a
    // query the dot is hidden.
    if (engine::Node* dot = redDot.Get()) dot->SetActive(storeNewsQuery && storeNewsQuery());
    const SaveData* saveData = SaveData::Instance();
    if (engine::Node* deco = specialDeco.Get())
        deco->SetActive(saveData && saveData->option.storeVersion != storeVersion);
}

void StoreButton::OnPointerClick(engine::PointerEventData& eventData) {
    MainMenuButton::OnPointerClick(eventData);
    ToNormalColor();
    ShellEvents::StoreAsked.Publish(StoreTab::Boutique);
    // The version is stored before the Refresh below, which then finds both versions equal and
    // hides the decoration. With 3 saved and 4 in the layout it shows until this click saves 4.
    if (SaveData* saveData = SaveData::Instance()) {
        saveData->option.storeVersion = storeVersion;
        saveData->SaveOptions();
    }
    Refresh();
}
