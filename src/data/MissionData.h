#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// One mission: a row of the "MissionData" table.
class MissionData {
  public:
    // Mission id.
    int32_t TypeId = 0;
    // Kept, not used by the game logic.
    std::string StringType;
    // Class name of the mission kind that tracks this mission.
    std::string ScriptName;
    // Localisation key of the mission's text.
    std::string TextLocaleKey;
    // Cookies paid on completion.
    int32_t Reward = 0;
    // True when the task completes inside the app at once; false when it is done in another app
    // and paid when the app regains focus.
    bool IsInApplication = false;

    // Parses the whole "MissionData" table text and replaces every record with the result.
    // False at a data error: loading stops at that line with an error line naming the table,
    // the line and the column, and the records of the lines before it stay loaded. Records
    // handed out before the call stop being valid.
    static bool LoadData(std::string_view rawData);
    // The record whose TypeId is `key`, or null.
    static const MissionData* Find(int32_t key);
    // Number of records.
    static int Size();
    // The record at position `index` (from 0) in table order, or null outside 0 to Size() - 1.
    static const MissionData* At(int index);
};
