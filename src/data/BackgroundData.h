#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/BackgroundType.h"

// One background picture, alphabet letter, object or text box: a row of the "BackgroundData"
// table. The record with id 0 is never listed in the catalogue.
class BackgroundData {
  public:
    // Background item id (an item id).
    int32_t TypeId = 0;
    // Name of the icon picture.
    std::string IconName;
    // Name of the picture in the backgrounds package.
    std::string ResourceName;
    // The kind of item.
    ::BackgroundType BackgroundType = ::BackgroundType::BackgroundImage;
    // 0 for an ordinary catalogue item; n above 0 for an item of boutique item n.
    int32_t ShopIndex = 0;
    // Price in cookies.
    int32_t RequireCookie = 0;
    // Shown with the new mark until viewed.
    bool IsNewItem = false;
    // Owned by every user although it has a ShopIndex.
    bool IsShopPackage = false;

    // Parses the whole "BackgroundData" table text and replaces every record with the result.
    // False at a data error: loading stops at that line with an error line naming the table,
    // the line and the column, and the records of the lines before it stay loaded. Records
    // handed out before the call stop being valid.
    static bool LoadData(std::string_view rawData);
    // The record whose TypeId is `key`, or null.
    static const BackgroundData* Find(int32_t key);
    // Number of records.
    static int Size();
    // The record at position `index` (from 0) in table order, or null outside 0 to Size() - 1.
    static const BackgroundData* At(int index);
};
