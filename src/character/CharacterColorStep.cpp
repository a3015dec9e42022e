/*
 * Makes colour changes undoable by keeping full snapshots instead of differences. Record wraps a
 * change between two snapshots and hands the step to the character's history; Undo and Redo each
 * reapply one snapshot.
 */
#include "character/CharacterColorStep.h"

#include <memory>

#include "character/Character.h"

CharacterColorStep::CharacterColorStep(Character& character, const Colors& before,
                                       const Colors& after)
    : character(&character), before(before), after(after) {}

void CharacterColorStep::Undo() {
    Show(before);
}

void CharacterColorStep::Redo() {
    Show(after);
}

void CharacterColorStep::Show(const Colors& colors) {
    Character* owner = character.Get();
    // The handle is weak, so a step that outlives its character does nothing.
    if (!owner) return;
    owner->ChangeBodyColor(colors.body);
    owner->ChangeHairColor(colors.hairMain, colors.hairSub);
}

CharacterColorStep::Colors CharacterColorStep::Of(const Character& character) {
    return {character.BodyColor, character.HairMainColor, character.HairSubColor};
}

void CharacterColorStep::Record(Character& character, const std::function<void()>& change) {
    const Colors before = Of(character);
    change();
    const Colors after = Of(character);
    // A change that leaves all three colours equal adds no step, so no undo is spent on it.
    if (after == before) return;
    character.history.Record(std::make_unique<CharacterColorStep>(character, before, after));
}
