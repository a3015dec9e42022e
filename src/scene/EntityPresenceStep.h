#pragma once

#include <cstddef>
#include <cstdint>

#include "core/Command.h"
#include "persistence/SaveDataEntity.h"
#include "scene/SceneStepTarget.h"

class Entity;

// A step that placed an entity or deleted it (an object, letter, text box or placed character).
// Keeps the entity's record and where it stood, so that undoing a deletion (or redoing a
// placement) brings it back at its old place in the saved list and in the drawing order, under
// its old edit id so that older steps still find it.
class EntityPresenceStep : public Command {
  public:
    // `entity` was just placed (`placed` true) or is about to be deleted (false).
    EntityPresenceStep(const SceneStepTarget& target, const Entity& entity, bool placed);

    void Undo() override;
    void Redo() override;

  private:
    // Brings the entity back, or takes it away.
    void Bring() const;
    void TakeAway() const;

    SceneStepTarget target;
    // The entity's edit id and record, whether it is a placed character, and where it stood in
    // its list and among its node's siblings.
    int64_t editId;
    SaveDataEntity record;
    bool placedCharacter;
    size_t listIndex;
    int siblingIndex;
    // The step placed the entity (else it deleted it).
    bool placed;
};
