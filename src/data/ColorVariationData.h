#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One colour variation of a part: a row of the "ColorVariationData" table.
class ColorVariationData {
  public:
    // Colour-variation id: k x 100000000 plus the id of the part it recolours.
    int32_t ColorVariationId = 0;
    // Id of the part (a PartsData TypeId) that this variation recolours.
    int32_t PartTypeId = 0;
    // Resource name; kept, not used by the game logic.
    std::string ResourceName;
    // The variation's number; kept, not used by the game logic.
    int32_t VariationIndex = 0;
    // First colour handed to the part's shading, hexadecimal without "#".
    std::string Color1;
    // Second colour, hexadecimal without "#".
    std::string Color2;
    // Third colour, hexadecimal without "#".
    std::string Color3;
    // Fourth colour, hexadecimal without "#".
    std::string Color4;
    // Fifth colour, hexadecimal without "#".
    std::string Color5;
    // Sixth colour, hexadecimal without "#".
    std::string Color6;
    // Obtainable from the random box.
    bool IsRandomBox = false;

    // Parses the whole "ColorVariationData" table text and replaces every record with the result.
    // False at a data error: loading stops at that line with an error line naming the table,
    // the line and the column, and the records of the lines before it stay loaded. Records
    // handed out before the call stop being valid.
    static bool LoadData(std::string_view rawData);
    // The record whose ColorVariationId is `key`, or null.
    static const ColorVariationData* Find(int32_t key);
    // Number of records.
    static int Size();
    // The record at position `index` (from 0) in table order, or null outside 0 to Size() - 1.
    static const ColorVariationData* At(int index);
    // The variations of the part with TypeId `partTypeId`, in table order; empty when it has
    // none. Valid until the table is loaded again.
    static const std::vector<const ColorVariationData*>& ForPart(int32_t partTypeId);
};
