/*
 * Shows a notice for the content version given by its layout and writes that version to the saved
 * options whenever the popup closes.
 */
#include "app/NewItems.h"

#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "persistence/SaveData.h"
#include "platform/UIButton.h"

MIMBREL_REGISTER_COMPONENT(NewItems)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(NewItems, "", {{"closeButton", Node, true}, {"version", Integer}})

void NewItems::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    closeButton = binder.Find<UIButton>(fields, "closeButton");
    version = engine::LayoutBinder::Int(fields, "version", version);
}

void NewItems::InitializeSelf() {
    if (closeButton) closeButton->onPointerClick = [this] { Close(); };
}

void NewItems::OnClosed() {
    // The base call marks the popup closed and takes it off the stack, which has to happen even
    // when the early return below skips saving.
    Popup<NewItems>::OnClosed();
    SaveData* saveData = SaveData::Instance();
    if (!saveData) return;
    saveData->option.newItemVersion = version;
    saveData->SaveOptions();
}
