/*
 * Upgrades a save one layout version at a time, driven by the rows of MigrationData. A step
 * converts the owned sets, then the worn parts of each character, and raises the version last.
 * Since each step tests the version first, a save at 3 passes the first three calls untouched and
 * runs the steps from 3, 4 and 5.
 */
#include "persistence/SaveDataMigration.h"

#include <algorithm>
#include <vector>

#include "data/MigrationData.h"
#include "engine/core/Log.h"

namespace {

// Colour-variation ids are k × VariationBlock + the part id.
constexpr int32_t VariationBlock = 100000000;

}  // namespace

void SaveDataMigration::Execute(SaveData& saveData) {
    engine::Log::Info("Start SaveData Migration...");
    // The calls must stay in ascending order, as each step leaves the version that the next one
    // tests. With the first two swapped, a save at 0 would stop at 1.
    Migration0to1(saveData);
    Migration1to2(saveData);
    Migration2to3(saveData);
    Migration3to4(saveData);
    Migration4to5(saveData);
    Migration5to6(saveData);
    engine::Log::Info("SaveData Migration Completed!");
}

void SaveDataMigration::RunStep(SaveData& saveData, int32_t fromVersion) {
    if (saveData.option.saveDataVersion != fromVersion) return;

    bool setsChanged = false;
    const std::vector<const MigrationData*> owned = MigrationData::Rows(fromVersion, "Owned");
    // The loop runs over a copy because the rows remove and add ids in the set; ids added in this
    // step are not visited again by it.
    const std::vector<int32_t> purchased = saveData.PurchasedItems.Members();
    // The call stands left of || so that it runs even after an earlier change; the other way
    // round, short-circuiting would skip the remaining rows.
    for (int32_t id : purchased)
        for (const MigrationData* row : owned)
            setsChanged = MigrationPurchasePartsColor(saveData, id, *row) || setsChanged;
    // Unchanged sets are written only where the store lacks them, so that a fresh install stores
    // them once and a later step does not write the same text again.
    saveData.WriteOwnedSets(!setsChanged);

    const std::vector<const MigrationData*> worn = MigrationData::Rows(fromVersion, "Worn");
    for (SaveData::Character& character : saveData.characters) {
        bool changed = false;
        // A copy again, since erasing and appending would invalidate iterators into the
        // character's own list.
        const std::vector<int32_t> partIds = character.partIds;
        for (int32_t id : partIds)
            for (const MigrationData* row : worn)
                changed = MigrationEquipPartsColor(character, id, *row) || changed;
        if (changed) saveData.WriteCharacterRecord(character);
    }

    // Set before SaveOptions so that the new version is stored together with the converted parts.
    saveData.option.saveDataVersion = fromVersion + 1;
    // Writes the options record and flushes the step's writes in one transaction.
    saveData.SaveOptions();
    engine::Log::InfoF("SaveData migrated from version {} to {}", fromVersion, fromVersion + 1);
}

bool SaveDataMigration::MigrationPurchasePartsColor(SaveData& saveData, int32_t partsId,
                                                    const MigrationData& row) {
    if (partsId != row.OldPartsId) return false;
    bool changed = false;
    // When both ids are equal the part is already the base part, and only its colour is added.
    if (row.OldPartsId != row.NewPartsId) {
        changed = saveData.PurchasedItems.Remove(row.OldPartsId) || changed;
        changed = saveData.PurchasedItems.Add(row.NewPartsId) || changed;
    }
    return saveData.VariationColors.Add(row.ColorId) || changed;
}

bool SaveDataMigration::MigrationEquipPartsColor(SaveData::Character& character, int32_t partsId,
                                                 const MigrationData& row) {
    if (partsId != row.OldPartsId) return false;
    bool changed = false;
    if (row.OldPartsId != row.NewPartsId) {
        auto old = std::find(character.partIds.begin(), character.partIds.end(), row.OldPartsId);
        if (old != character.partIds.end()) character.partIds.erase(old);
        character.partIds.push_back(row.NewPartsId);
        changed = true;
    }
    // The remainder recovers the part id from a variation id: 200000123 % 100000000 is 123, so
    // part 123 already has a colour and keeps it. When several rows lead to the same base part,
    // the first one applied therefore decides the colour.
    const bool hasColour =
        std::any_of(character.colorIds.begin(), character.colorIds.end(),
                    [&row](int32_t id) { return id % VariationBlock == row.NewPartsId; });
    if (!hasColour) {
        character.colorIds.push_back(row.ColorId);
        changed = true;
    }
    return changed;
}
