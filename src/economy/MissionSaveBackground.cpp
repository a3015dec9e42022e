#include "economy/MissionSaveBackground.h"

#include "editor_ui/MainMenu.h"
#include "editor_ui/MainMenuButton.h"
#include "editor_ui/SubMenu.h"
#include "engine/scene/World.h"

void MissionSaveBackground::OnGoto() {
    for (MainMenu* mainMenu : engine::World::Instance().FindObjectsOfType<MainMenu>(true)) {
        if (mainMenu->backgroundButton) mainMenu->backgroundButton->OnSelected(mainMenu);
        if (mainMenu->subMenu) mainMenu->subMenu->SlideIn();
    }
}
