#pragma once

#include "persistence/SaveDataCharacter.h"

// The sample character of the first run: the record the tutorial places in the first slot.
class SampleCharacter {
  public:
    // The record: its thirteen parts, variation 1 of part 100010 and 3 of part 900060, skin
    // preset 1 and the tutorial's two hair colours.
    static SaveDataCharacter Record();
};
