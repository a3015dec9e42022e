#pragma once

#include <functional>

#include "character/Parts.h"
#include "core/Command.h"
#include "data/PartType.h"
#include "engine/scene/WeakHandle.h"

class Character;

// A step of the character editor that changed what one slot shows: a part put on or taken off,
// or given another colour variation. Keeps the slot's state before and after.
class CharacterSlotStep : public Command {
  public:
    CharacterSlotStep(Character& character, PartType partType, Parts::SlotState before,
                      Parts::SlotState after);

    void Undo() override;
    void Redo() override;

    // Runs `change` on the slot `partType` of `character` and records it in the character's
    // history when the slot shows something else afterwards.
    static void Record(Character& character, PartType partType,
                       const std::function<void()>& change);

  private:
    // Shows `state` in the slot; the character becomes dirty.
    void Show(const Parts::SlotState& state);

    engine::WeakHandle<Character> character;
    // The slot and what it showed before and after.
    PartType partType;
    Parts::SlotState before;
    Parts::SlotState after;
};
