/*
 * Undo and redo both go through Show, which looks the entity up by edit id each time and holds no
 * pointer, so the step outlives the entity being deleted and rebuilt.
 */
#include "scene/EntityChangeStep.h"

#include "engine/core/Log.h"
#include "scene/Entity.h"

EntityChangeStep::EntityChangeStep(const SceneStepTarget& target, int64_t editId,
                                   SaveDataEntity before, SaveDataEntity after, int64_t mergeKey)
    : target(target),
      editId(editId),
      before(std::move(before)),
      after(std::move(after)),
      mergeKey(mergeKey) {}

void EntityChangeStep::Undo() {
    Show(before);
}

void EntityChangeStep::Redo() {
    Show(after);
}

bool EntityChangeStep::Merge(const Command& next) {
    const auto* change = dynamic_cast<const EntityChangeStep*>(&next);
    if (!change || mergeKey == 0 || change->mergeKey != mergeKey || change->editId != editId)
        return false;
    // Only the end state moves on; `before` stays that of the first change, so three merged moves
    // 0 to 1, 1 to 2 and 2 to 3 undo straight to 0.
    after = change->after;
    return true;
}

void EntityChangeStep::Show(const SaveDataEntity& record) const {
    Entity* entity = target.Find(editId);
    if (!entity) {
        engine::Log::WarningF("Undo: entity {} is no longer there; the step is skipped",
                              record.typeId);
        return;
    }
    entity->Restore(record);
    target.Changed();
}
