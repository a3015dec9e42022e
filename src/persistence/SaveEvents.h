#pragma once

#include "core/Event.h"
#include "core/Signal.h"
#include "persistence/SlotListChange.h"

// What save data tells the parts of the game that keep their own copy of saved state, or that
// take part in waking and loading it.
class SaveEvents {
  public:
    // Save data woke and cleared its values; services that sync or restore saves start here.
    static inline Event<Signal> Awoken;
    // A slot record of one kind was written or removed outside the list that shows them.
    static inline Event<SlotListChange> SlotListChanged;
};
