/*
 * Fills a fixed character record from literal ids and palette entries.
 */
#include "character/SampleCharacter.h"

#include "character/ColorPreset.h"

SaveDataCharacter SampleCharacter::Record() {
    SaveDataCharacter record;
    record.name = "Character";
    record.description = "Memo";
    record.bodyColor = ColorPreset::BodyColors[1];
    record.hairColor = ColorPreset::UniColorPalette[3];
    record.subHairColor = ColorPreset::GradaitionColorPalette[8];
    record.partIds = {100010, 200090,  300370,  400010,  500140,  600120, 800041,
                      900060, 1100116, 1200014, 1200025, 1200053, 1200056};
    // Each id is the variation times 100000000 plus the part id: 3 and 900060 give 300900060.
    record.colorIds = {100100010, 300900060};
    return record;
}
