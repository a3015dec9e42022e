/*
 * Shows and hides the selection mark of a menu button and passes the selection on to the main
 * menu's callback.
 */
#include "editor_ui/MainMenuButton.h"

#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"

MIMBREL_REGISTER_COMPONENT(MainMenuButton)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(MainMenuButton, "", {{"selectedImage", Node}})

void MainMenuButton::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    selectedImage = binder.FindNode(fields, "selectedImage");
}

void MainMenuButton::OnSelected() {
    ToNormalColor();
    if (engine::Node* mark = selectedImage.Get()) mark->SetActive(true);
    // Runs on every call, even when the button was already selected; MainMenu::Open relies on this
    // to restore the slot list.
    if (onSelected) onSelected();
}

void MainMenuButton::OnDeselected() {
    if (engine::Node* mark = selectedImage.Get()) mark->SetActive(false);
}
