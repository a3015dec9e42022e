#pragma once

#include <cstdint>
#include <vector>

#include "persistence/SaveDataEntity.h"

// The main studio: the background shown whenever no editor is open and the saved characters
// placed on it. Known to the rest of the game as SaveData::MainStudio.
class SaveDataMainStudio {
  public:
    // Slot id of the background shown as the main studio; 0 for none.
    int32_t selectedBackgroundSlotId = 0;
    // The saved characters placed on the studio (typeId = character slot id).
    std::vector<SaveDataEntity> entities;
};
