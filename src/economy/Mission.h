#pragma once

#include "app/ShellEvents.h"

class MissionData;

// One mission of the mission list, of the kind its table row's ScriptName names: it is told when
// its task was done, completes and pays once, and knows where in the app the task is done.
class Mission {
  public:
    virtual ~Mission() = default;

    // The mission's table row.
    const MissionData* data = nullptr;

    // Keeps the mission's row.
    void Initialize(const MissionData& missionData) { data = &missionData; }
    // The kind of task it counts.
    virtual MissionKind Kind() const = 0;
    // The task was done: an in-app mission completes at once, another one is marked as achieved
    // (replacing an earlier mark) until the app regains focus. Nothing once completed.
    void ReportProgress();
    // Pays the reward (the completion and the cookies flushed together) and announces it.
    void MissionCompleted();
    // Takes the user where the task is done (the mission list has closed).
    virtual void OnGoto() = 0;
};
