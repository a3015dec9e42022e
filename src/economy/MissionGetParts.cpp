/*
 * Prepares the editor for picking an item in a fixed order: a new character, the outer category,
 * the panel, then the wheel offer. Without a main scene only the new character is skipped.
 */
#include "economy/MissionGetParts.h"

#include "app/MainScene.h"
#include "editor_ui/PartsTab.h"
#include "editor_ui/SubMenu.h"
#include "engine/scene/World.h"

void MissionGetParts::OnGoto() {
    if (MainScene* mainScene = MainScene::Instance()) mainScene->CreateNewCharacter();
    engine::World& world = engine::World::Instance();
    for (PartsTab* tab : world.FindObjectsOfType<PartsTab>(true)) tab->SelectOuterCategory();
    for (SubMenu* subMenu : world.FindObjectsOfType<SubMenu>(true)) subMenu->SlideIn();
    MainScene::OfferSpinWheelByChance(SpinWheelOpenType::SelectCharacterMenu);
}
