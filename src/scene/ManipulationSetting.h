#pragma once

#include <cstdint>
#include <memory>

#include "persistence/SaveDataEntity.h"
#include "scene/SceneStepTarget.h"

class Background;
class Command;
class CommandHistory;
class Entity;

// Where a touched entity belongs: the editing background while it is shown (background editing
// mode), else the studio. The drag handler and the selected-object menu select, report and
// delete through here so that both settings behave alike.
class ManipulationSetting {
  public:
    // The editing background while its node is shown, else null (the studio).
    static Background* EditingBackground();
    // Selects `entity` in its setting; false when the studio refuses it (background lock).
    static bool Select(Entity* entity);
    // An entity was moved, scaled, turned or mirrored: the editing background becomes dirty,
    // or the studio is stored at once.
    static void ReportChange();
    // Deletes `entity` from its setting, one step of its history.
    static void Remove(Entity* entity);

    // Where steps act now: the editing background while it is shown, else the studio.
    static SceneStepTarget Target();
    // The history of that setting, or null without one.
    static CommandHistory* History();
    // Keeps `step`, a change just made, in the setting's history.
    static void Record(std::unique_ptr<Command> step);
    // `entity` changed from `before` to what it is now: one step, unless nothing changed.
    // Changes with the same non-zero `mergeKey` make one step.
    static void RecordChange(const Entity* entity, const SaveDataEntity& before,
                             int64_t mergeKey = 0);
};
