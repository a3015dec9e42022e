/*
 * Selects the background button of each main menu found, then slides in its sub-menu if it has
 * one.
 */
#include "economy/MissionSaveBackground.h"

#include "editor_ui/MainMenu.h"
#include "editor_ui/SubMenu.h"
#include "engine/scene/World.h"

void MissionSaveBackground::OnGoto() {
    for (MainMenu* mainMenu : engine::World::Instance().FindObjectsOfType<MainMenu>(true)) {
        mainMenu->SelectButton(mainMenu->backgroundButton);
        if (mainMenu->subMenu) mainMenu->subMenu->SlideIn();
    }
}
