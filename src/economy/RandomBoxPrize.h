#pragma once

#include <cstdint>

// One prize of the random box as it was given.
struct RandomBoxPrize {
    // The pool id: a colour variation, or a hair whose two-colour version was won.
    int32_t id = 0;
    // The part the prize belongs to.
    int32_t partTypeId = 0;
    // False when the user held it already (a star ticket was paid instead).
    bool newItem = false;
    // True for a rare part's prize (two clovers).
    bool rare = false;
};
