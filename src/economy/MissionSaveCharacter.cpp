#include "economy/MissionSaveCharacter.h"

#include "editor_ui/MainMenu.h"
#include "editor_ui/MainMenuButton.h"
#include "editor_ui/SubMenu.h"
#include "engine/scene/World.h"

void MissionSaveCharacter::OnGoto() {
    for (MainMenu* mainMenu : engine::World::Instance().FindObjectsOfType<MainMenu>(true)) {
        if (mainMenu->characterButton) mainMenu->characterButton->OnSelected(mainMenu);
        if (mainMenu->subMenu) mainMenu->subMenu->SlideIn();
    }
}
