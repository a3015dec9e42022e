#pragma once

class Background;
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
    // Deletes `entity` from its setting.
    static void Remove(Entity* entity);
};
