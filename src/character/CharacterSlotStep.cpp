/*
 * Turns a change of one character slot into an undoable step: Record snapshots the slot around the
 * change, and Undo and Redo put one of the two snapshots back through Show.
 */
#include "character/CharacterSlotStep.h"

#include <memory>

#include "character/Character.h"

CharacterSlotStep::CharacterSlotStep(Character& character, PartType partType,
                                     Parts::SlotState before, Parts::SlotState after)
    : character(&character),
      partType(partType),
      before(std::move(before)),
      after(std::move(after)) {}

void CharacterSlotStep::Undo() {
    Show(before);
}

void CharacterSlotStep::Redo() {
    Show(after);
}

void CharacterSlotStep::Show(const Parts::SlotState& state) {
    Character* owner = character.Get();
    // The handle is weak, so a step that outlives its character does nothing.
    if (!owner) return;
    if (Parts* slot = owner->GetPartItem(partType)) slot->SetSlotState(state);
    owner->IsDirty = true;
}

void CharacterSlotStep::Record(Character& character, PartType partType,
                               const std::function<void()>& change) {
    Parts* slot = character.GetPartItem(partType);
    // With no slot to compare, the change still runs but leaves no step.
    if (!slot) {
        change();
        return;
    }
    Parts::SlotState before = slot->GetSlotState();
    change();
    Parts::SlotState after = slot->GetSlotState();
    // A change that ends in an equal state adds no step to the history.
    if (after == before) return;
    character.history.Record(std::make_unique<CharacterSlotStep>(
        character, partType, std::move(before), std::move(after)));
}
