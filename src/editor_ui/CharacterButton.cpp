/*
 * Extends the main menu button with a new-item image and the tab of part categories, both read
 * from the layout.
 */
#include "editor_ui/CharacterButton.h"

#include "editor_ui/SubMenuTab.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/Image.h"

MIMBREL_REGISTER_COMPONENT(CharacterButton)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(CharacterButton, "MainMenuButton", {{"newMark", Node}, {"partsTab", Node}})

void CharacterButton::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    // The base class reads its own fields, which the list above takes in through "MainMenuButton".
    MainMenuButton::Configure(fields, binder);
    newMark = binder.Find<engine::Image>(fields, "newMark");
    partsTab = binder.Find<SubMenuTab>(fields, "partsTab");
}
