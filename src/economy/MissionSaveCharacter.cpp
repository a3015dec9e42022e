/*
 * Selects the character button of each main menu found, then slides in its sub-menu if it has one.
 */
#include "economy/MissionSaveCharacter.h"

#include "editor_ui/MainMenu.h"
#include "editor_ui/SubMenu.h"
#include "engine/scene/World.h"

void MissionSaveCharacter::OnGoto() {
    for (MainMenu* mainMenu : engine::World::Instance().FindObjectsOfType<MainMenu>(true)) {
        mainMenu->SelectButton(mainMenu->characterButton);
        if (mainMenu->subMenu) mainMenu->subMenu->SlideIn();
    }
}
