#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/PartType.h"

// One part a character can wear: a row of the "PartsData" table.
class PartsData {
  public:
    // Part id (an item id).
    int32_t TypeId = 0;
    // Name of the part's icon picture.
    std::string IconName;
    // Name of the part's pictures in the parts package.
    std::string ResourceName;
    // The slot the part occupies.
    ::PartType PartType = ::PartType::Skin;
    // Top: above 0 when it has a sleeve picture; outer wear: the number of its arm picture; 0 for
    // none.
    int32_t IncludeArms = 0;
    // 0 for an ordinary catalogue part; n above 0 for a part of boutique item n.
    int32_t ShopIndex = 0;
    // The attendance set that pays this part, 0 for none.
    int32_t SetId = 0;
    // Within the attendance set: 1 to 4 for days 7, 14, 21 and 28, 5 for the bonus; 0 for none.
    int32_t SetIndex = 0;
    // Catalogue price in cookies.
    int32_t RequireCookie = 0;
    // Shown with the new mark until viewed.
    bool IsNewItem = false;
    // A hair part with a two-colour gradient of its own.
    bool GradationColor = false;
    // Obtainable only from the random box.
    bool IsRandomBox = false;
    // A rare random-box prize.
    bool IsRare = false;
    // In a multi-image slot, drawn with the multiply material while it has no colour variation.
    bool IsUseMultiply = false;
    // A friendship reward part: its colour variations come from friendship levels.
    bool IsFriendship = false;
    // Owned by every user although it has a ShopIndex.
    bool IsShopPackage = false;

    // Parses the whole "PartsData" table text and replaces every record with the result.
    // False at a data error: loading stops at that line with an error line naming the table,
    // the line and the column, and the records of the lines before it stay loaded. Records
    // handed out before the call stop being valid.
    static bool LoadData(std::string_view rawData);
    // The record whose TypeId is `key`, or null.
    static const PartsData* Find(int32_t key);
    // Number of records.
    static int Size();
    // The record at position `index` (from 0) in table order, or null outside 0 to Size() - 1.
    static const PartsData* At(int index);
};
