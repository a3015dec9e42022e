#include "scene/StudioResetStep.h"

#include <optional>

#include "persistence/SaveData.h"
#include "scene/Background.h"
#include "scene/Entity.h"
#include "scene/MainCanvas.h"

StudioResetStep::StudioResetStep(MainCanvas& studio) : target(studio.background.Get(), &studio) {
    if (Background* shown = studio.background.Get()) {
        background = shown->GetSaveData();
        for (Entity* entity : shown->Entities()) backgroundIds.push_back(entity->EditId());
    }
    for (Entity* entity : studio.PlacedCharacters()) {
        characters.push_back(entity->Save());
        characterIds.push_back(entity->EditId());
    }
}

void StudioResetStep::Undo() {
    MainCanvas* studio = target.GetStudio();
    Background* shown = target.GetBackground();
    if (!studio || !shown) return;
    // The slot as it is stored now: an edit saved since the reset wins over the kept copy, and
    // its entities are new ones then.
    SaveDataBackground record = background;
    bool sameEntities = true;
    if (background.slotId != 0) {
        const std::optional<SaveDataBackground> stored =
            SaveData::Instance()->GetBackgroundSaveData(background.slotId);
        if (stored) {
            sameEntities = *stored == background;
            record = *stored;
        } else {
            // The slot was deleted: shown as a new background, never stored back into it.
            record.slotId = 0;
        }
    }
    shown->Rebuild(&record, true);
    if (sameEntities) {
        const std::vector<Entity*> entities = shown->Entities();
        for (size_t i = 0; i < entities.size() && i < backgroundIds.size(); ++i)
            entities[i]->SetEditId(backgroundIds[i]);
    }
    for (size_t i = 0; i < characters.size(); ++i)
        target.Restore(characters[i], true, i, static_cast<int>(i), characterIds[i]);
    studio->SaveEntities();
}

void StudioResetStep::Redo() {
    if (MainCanvas* studio = target.GetStudio()) studio->ClearStudio();
}
