#include "scene/ManipulationSetting.h"

#include "app/MainScene.h"
#include "engine/scene/Node.h"
#include "scene/Background.h"
#include "scene/MainCanvas.h"

namespace {
// The studio canvas while a main scene exists; never makes one.
MainCanvas* Studio() {
    return MainScene::HasInstance() ? MainCanvas::Studio() : nullptr;
}
}  // namespace

Background* ManipulationSetting::EditingBackground() {
    if (!MainScene::HasInstance()) return nullptr;
    engine::Node* editing = MainScene::Instance()->editingBackground.Get();
    if (!editing || !editing->ActiveInHierarchy()) return nullptr;
    return editing->GetComponent<Background>();
}

bool ManipulationSetting::Select(Entity* entity) {
    if (Background* editing = EditingBackground()) {
        editing->OnEntitySelected(entity);
        return true;
    }
    MainCanvas* studio = Studio();
    return studio && studio->OnEntitySelected(entity);
}

void ManipulationSetting::ReportChange() {
    if (Background* editing = EditingBackground()) {
        editing->OnEntityModified();
        return;
    }
    if (MainCanvas* studio = Studio()) studio->SaveEntities();
}

void ManipulationSetting::Remove(Entity* entity) {
    if (Background* editing = EditingBackground()) {
        editing->RemoveEntity(entity);
        return;
    }
    if (MainCanvas* studio = Studio()) studio->RemoveEntity(entity);
}
