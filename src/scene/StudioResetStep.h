#pragma once

#include <cstdint>
#include <vector>

#include "core/Command.h"
#include "persistence/SaveDataBackground.h"
#include "persistence/SaveDataEntity.h"
#include "scene/SceneStepTarget.h"

class MainCanvas;

// The studio's reset-all: keeps the background the studio showed and its placed characters
// (records and edit ids), so that undoing it shows them again. A background slot saved
// meanwhile in the editor is shown as it was saved, never overwritten by the kept copy.
class StudioResetStep : public Command {
  public:
    // Records the studio as it is, before the reset.
    explicit StudioResetStep(MainCanvas& studio);

    void Undo() override;
    void Redo() override;

  private:
    SceneStepTarget target;
    // The background's record and its entities' edit ids, in list order.
    SaveDataBackground background;
    std::vector<int64_t> backgroundIds;
    // The placed characters' records and edit ids, in list order.
    std::vector<SaveDataEntity> characters;
    std::vector<int64_t> characterIds;
};
