/*
 * Routes selection, change reports, deletions and undo steps to whichever setting is in use. The
 * setting is looked up afresh through EditingBackground, with the studio canvas as the fallback,
 * so nothing is cached here. Target packs the same choice for history steps, and Record uses its
 * history. Recording and storing are separate: RecordChange only adds a step, while ReportChange
 * marks the background or saves the studio.
 */
#include "scene/ManipulationSetting.h"

#include "app/MainScene.h"
#include "core/CommandHistory.h"
#include "engine/scene/Node.h"
#include "scene/Background.h"
#include "scene/Entity.h"
#include "scene/EntityChangeStep.h"
#include "scene/EntityPresenceStep.h"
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
    // A background hidden by itself or by a parent counts as closed, and calls go to the studio.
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
    if (!entity) return;
    // The step is made from the live entity, so it must come before the removal below.
    Record(std::make_unique<EntityPresenceStep>(Target(), *entity, false));
    if (Background* editing = EditingBackground()) {
        editing->RemoveEntity(entity);
        return;
    }
    if (MainCanvas* studio = Studio()) studio->RemoveEntity(entity);
}

SceneStepTarget ManipulationSetting::Target() {
    if (Background* editing = EditingBackground()) return {editing, nullptr};
    MainCanvas* studio = Studio();
    // An empty target has no history, so Record then drops its step.
    return studio ? SceneStepTarget(studio->background.Get(), studio) : SceneStepTarget();
}

CommandHistory* ManipulationSetting::History() {
    return Target().History();
}

void ManipulationSetting::Record(std::unique_ptr<Command> step) {
    if (CommandHistory* history = History()) history->Record(std::move(step));
}

void ManipulationSetting::RecordChange(const Entity* entity, const SaveDataEntity& before,
                                       int64_t mergeKey) {
    if (!entity) return;
    SaveDataEntity after = entity->Save();
    // An unchanged entity adds no step, for example a scale already held at its limit.
    if (after == before) return;
    Record(std::make_unique<EntityChangeStep>(Target(), entity->EditId(), before, std::move(after),
                                              mergeKey));
}
