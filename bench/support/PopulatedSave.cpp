/*
 * Fills a save folder with characters, a background and placed entities through the game's own
 * SaveData. Write points the services at the folders and resets the game's statics before loading,
 * since the singletons are used from then on. Characters are saved first because the placed
 * entities refer to the slot ids they receive. The statics are reset again at the end.
 */
#include "bench/support/PopulatedSave.h"

#include <string>
#include <vector>

#include "app/GameStatics.h"
#include "app/MainScene.h"
#include "character/SampleCharacter.h"
#include "data/BackgroundData.h"
#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "persistence/SaveBatch.h"
#include "persistence/SaveData.h"

namespace bench {

PopulatedSave::BackgroundRows PopulatedSave::SortedBackgroundRows() {
    BackgroundRows rows;
    for (int i = 0; i < BackgroundData::Size(); ++i) {
        const BackgroundData* row = BackgroundData::At(i);
        // Rows with type id 0 are left out; the others keep their table order within each group.
        // The pointers lead to BackgroundData's own rows.
        if (row->TypeId == 0) continue;
        if (row->BackgroundType == BackgroundType::TextBox)
            rows.boxes.push_back(row);
        else if (row->BackgroundType == BackgroundType::BackgroundImage)
            rows.pictures.push_back(row);
        else
            rows.objects.push_back(row);
    }
    return rows;
}

bool PopulatedSave::Write(const std::filesystem::path& folder,
                          const std::filesystem::path& content) {
    engine::Services& services = engine::Services::Get();
    services.folders.SetContentDir(content);
    services.folders.SetDataDir(folder);
    services.appInfo.SetSystemMemoryMB(4096);
    engine::Log::SetConsole(false);
    GameStatics::ResetAll();
    MainScene::Instance();
    SaveData* saveData = SaveData::Instance();
    saveData->Load();
    const BackgroundRows rows = SortedBackgroundRows();
    const auto& [objects, boxes, pictures] = rows;
    if (objects.empty() || boxes.empty() || pictures.empty()) return false;
    std::vector<SaveData::Entity> placed;
    {
        // The batch covers the character and background saves and ends with this block, before the
        // placed objects are stored.
        const SaveBatch batch;
        for (int i = 0; i < CharacterSlots; ++i) {
            SaveData::Character character = SampleCharacter::Record();
            character.slotId = 0;
            character.name = "Doll " + std::to_string(i);
            // Every second character loses one part, so the records differ: number 7 loses the
            // part at index 2. The sample needs at least five parts, as the index reaches 4.
            if (i % 2) character.partIds.erase(character.partIds.begin() + i % 5);
            const SaveData::Character saved = saveData->SaveCharacterSlot(character);
            if (i < PlacedCharacters) {
                SaveData::Entity entity;
                // For a placed character the type id is its save slot, not a catalogue row.
                entity.typeId = saved.slotId;
                // Rows of ten: character 13 stands at x 3 * 160 - 720 = -240 and y 1 * 200 - 200 =
                // 0.
                entity.positionX = static_cast<float>(i % 10 * 160 - 720);
                entity.positionY = static_cast<float>(i / 10 * 200 - 200);
                entity.scaleX = entity.scaleY = 0.5f;
                placed.push_back(entity);
            }
        }
        SaveData::Background background;
        background.backgroundImageId = pictures.front()->TypeId;
        for (int k = 0; k < Objects + TextBoxes; ++k) {
            const bool box = k >= Objects;
            SaveData::Entity entity;
            entity.typeId = box ? boxes[static_cast<size_t>(k) % boxes.size()]->TypeId
                                : objects[static_cast<size_t>(k) % objects.size()]->TypeId;
            // The multipliers scatter the entities repeatably: k = 20 gives x 3140 % 1600 - 800 =
            // 740 and y 1940 % 800 - 400 = -60.
            entity.positionX = static_cast<float>(k * 157 % 1600 - 800);
            entity.positionY = static_cast<float>(k * 97 % 800 - 400);
            if (box) entity.text = "Note " + std::to_string(k);
            background.entities.push_back(entity);
        }
        const SaveData::Background saved = saveData->SaveBackgroundSlot(background);
        saveData->SaveSelectedBackgroundSlotId(saved.slotId);
    }
    saveData->SavePlacedObjects(placed);
    // The wait comes before the reset, while the SaveData instance is still in use, and its result
    // is what Write returns.
    const bool written = saveData->WaitForPlacedObjects();
    GameStatics::ResetAll();
    services.ClosePrefs();
    return written;
}

}  // namespace bench
