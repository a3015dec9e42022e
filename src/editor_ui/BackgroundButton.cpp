/*
 * Extends the main menu button's layout with an image for the new mark and the tab that Tab()
 * hands out.
 */
#include "editor_ui/BackgroundButton.h"

#include "editor_ui/SubMenuTab.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/Image.h"

MIMBREL_REGISTER_COMPONENT(BackgroundButton)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(BackgroundButton, "MainMenuButton",
                      {{"newMark", Node}, {"backgroundTab", Node}})

void BackgroundButton::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    // The base class reads its own fields from the same layout entry.
    MainMenuButton::Configure(fields, binder);
    newMark = binder.Find<engine::Image>(fields, "newMark");
    backgroundTab = binder.Find<SubMenuTab>(fields, "backgroundTab");
}
