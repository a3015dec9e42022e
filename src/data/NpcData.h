#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// One NPC of the friendship story: a row of the "NpcData" table.
class NpcData {
  public:
    // NPC id.
    int32_t TypeId = 0;
    // Localisation key of the NPC's name.
    std::string NameLocaleKey;
    // Part id of the closed eyes shown while the NPC blinks.
    int32_t CloseEyeId = 0;
    // Skin colour, hexadecimal without "#".
    std::string BodyColor;
    // Main hair colour, hexadecimal without "#".
    std::string HairMainColor;
    // Second hair colour, hexadecimal without "#".
    std::string HairSubColor;
    // Prefix of the reward icon names; an icon name adds "_c" and the level in at least two
    // digits.
    std::string RewardIconNamePrefix;
    // Part id of the reward part whose colour variations the friendship pays out.
    int32_t RewardPartsId = 0;

    // Parses the whole "NpcData" table text and replaces every record with the result.
    // False at a data error: loading stops at that line with an error line naming the table,
    // the line and the column, and the records of the lines before it stay loaded. Records
    // handed out before the call stop being valid.
    static bool LoadData(std::string_view rawData);
    // The record whose TypeId is `key`, or null.
    static const NpcData* Find(int32_t key);
    // Number of records.
    static int Size();
    // The record at position `index` (from 0) in table order, or null outside 0 to Size() - 1.
    static const NpcData* At(int index);
};
