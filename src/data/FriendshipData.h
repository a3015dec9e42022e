#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// One line the NPC of the friendship story says: a row of the "FriendshipData" table.
class FriendshipData {
  public:
    // Line id.
    int32_t TypeId = 0;
    // Localisation key of the line.
    std::string TextLocaleKey;
    // Part id of the brows shown during the line.
    int32_t BrowTypeId = 0;
    // Part id of the eyes shown during the line.
    int32_t EyeTypeId = 0;
    // Part id of the mouth at rest.
    int32_t MouthTypeId1 = 0;
    // Part id of the open mouth; the two alternate while the NPC speaks.
    int32_t MouthTypeId2 = 0;
    // The NPC blinks during the line.
    bool IsEyeBlink = false;

    // Parses the whole "FriendshipData" table text and replaces every record with the result.
    // False at a data error: loading stops at that line with an error line naming the table,
    // the line and the column, and the records of the lines before it stay loaded. Records
    // handed out before the call stop being valid.
    static bool LoadData(std::string_view rawData);
    // The record whose TypeId is `key`, or null.
    static const FriendshipData* Find(int32_t key);
    // Number of records.
    static int Size();
    // The record at position `index` (from 0) in table order, or null outside 0 to Size() - 1.
    static const FriendshipData* At(int index);
};
