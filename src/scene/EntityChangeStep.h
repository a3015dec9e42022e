#pragma once

#include <cstdint>

#include "core/Command.h"
#include "persistence/SaveDataEntity.h"
#include "scene/SceneStepTarget.h"

// A step that changed a placed entity in place: moved, scaled, turned, mirrored, recoloured or
// retyped. Keeps the entity's record before and after. Changes of one gesture (a pinch, a
// slider drag, a burst of wheel notches) share a merge key and make one step.
class EntityChangeStep : public Command {
  public:
    EntityChangeStep(const SceneStepTarget& target, int64_t editId, SaveDataEntity before,
                     SaveDataEntity after, int64_t mergeKey = 0);

    void Undo() override;
    void Redo() override;
    // The next change of the same entity with the same (non-zero) merge key ends this step.
    bool Merge(const Command& next) override;

  private:
    // Gives the entity `record`; a step whose entity is gone is skipped with a log line.
    void Show(const SaveDataEntity& record) const;

    SceneStepTarget target;
    // The entity's edit id, its records before and after, and the gesture's merge key (0: none).
    int64_t editId;
    SaveDataEntity before;
    SaveDataEntity after;
    int64_t mergeKey;
};
