/*
 * Undo and redo are the same two actions, Bring and TakeAway, swapped according to `placed`. The
 * record and both positions are read once in the constructor, so the step has to be built while
 * the entity is still in its list and under its parent.
 */
#include "scene/EntityPresenceStep.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "scene/Entity.h"

EntityPresenceStep::EntityPresenceStep(const SceneStepTarget& target, const Entity& entity,
                                       bool placed)
    : target(target),
      editId(entity.EditId()),
      record(entity.Save()),
      placedCharacter(SceneStepTarget::IsPlacedCharacter(entity)),
      listIndex(target.ListIndex(entity)),
      siblingIndex(entity.GetNode()->SiblingIndex()),
      placed(placed) {}

void EntityPresenceStep::Undo() {
    if (placed)
        TakeAway();
    else
        Bring();
}

void EntityPresenceStep::Redo() {
    if (placed)
        Bring();
    else
        TakeAway();
}

void EntityPresenceStep::Bring() const {
    // An entity already there under this edit id is left alone, so no duplicate appears.
    if (target.Find(editId)) return;
    if (target.Restore(record, placedCharacter, listIndex, siblingIndex, editId)) target.Changed();
}

void EntityPresenceStep::TakeAway() const {
    Entity* entity = target.Find(editId);
    if (!entity) {
        engine::Log::WarningF("Undo: entity {} is no longer there; the step is skipped",
                              record.typeId);
        return;
    }
    target.Remove(*entity);
}
