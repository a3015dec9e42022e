#pragma once

#include <cstdint>

// Which list of saved slots a change touched.
enum class SlotKind {
    Character,
    Background,
};

// A change to the saved slots of one kind: the slot whose record was written or removed, or 0
// when several may have changed.
struct SlotListChange {
    SlotKind kind = SlotKind::Character;
    int32_t slotId = 0;
};
