#pragma once

#include <cstdint>

#include "persistence/SaveData.h"

class MigrationData;

// Brings a save made by an earlier layout up to the current one: owned and worn parts that the
// earlier layouts kept as one part per colour become the base part plus a colour variation. Each
// step takes the layout version in the options record up by one and is stored with one flush, so
// a step is wholly done or not at all.
class SaveDataMigration {
  public:
    // The layout version of this release.
    static constexpr int32_t CurrentVersion = 6;

    // Runs the steps from the save's version up to CurrentVersion over its owned sets and
    // `saveData.characters`; a save at CurrentVersion is left alone and nothing is written.
    static void Execute(SaveData& saveData);

    // The six steps; each runs only when the save is at its starting version.
    static void Migration0to1(SaveData& saveData) { RunStep(saveData, 0); }
    static void Migration1to2(SaveData& saveData) { RunStep(saveData, 1); }
    static void Migration2to3(SaveData& saveData) { RunStep(saveData, 2); }
    static void Migration3to4(SaveData& saveData) { RunStep(saveData, 3); }
    static void Migration4to5(SaveData& saveData) { RunStep(saveData, 4); }
    static void Migration5to6(SaveData& saveData) { RunStep(saveData, 5); }

    // Applies one owned row to the owned id `partsId`: the old id is replaced by the base part
    // and the row's colour becomes owned. True when the sets changed.
    static bool MigrationPurchasePartsColor(SaveData& saveData, int32_t partsId,
                                            const MigrationData& row);
    // Applies one worn row to the worn id `partsId` of `character`: the first occurrence of the
    // old id goes, the base part is appended, and the row's colour is applied unless the base part
    // already has one. True when the record changed.
    static bool MigrationEquipPartsColor(SaveData::Character& character, int32_t partsId,
                                         const MigrationData& row);

  private:
    // The step from `fromVersion` to the next version, when the save is at `fromVersion`.
    static void RunStep(SaveData& saveData, int32_t fromVersion);
};
