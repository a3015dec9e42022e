#pragma once

#include <functional>

#include "core/Command.h"
#include "engine/core/Color.h"
#include "engine/scene/WeakHandle.h"

class Character;

// A step of the character editor that changed the skin or hair colours (a skin preset, or one
// accepted colour picker). Keeps the three colours before and after.
class CharacterColorStep : public Command {
  public:
    // The skin colour and both hair colours.
    struct Colors {
        engine::Color body;
        engine::Color hairMain;
        engine::Color hairSub;
        bool operator==(const Colors&) const = default;
    };

    CharacterColorStep(Character& character, const Colors& before, const Colors& after);

    void Undo() override;
    void Redo() override;

    // The colours `character` shows now.
    static Colors Of(const Character& character);
    // Runs `change` on `character` and records it in the character's history when its colours
    // differ afterwards.
    static void Record(Character& character, const std::function<void()>& change);

  private:
    // Gives the character `colors`; it becomes dirty.
    void Show(const Colors& colors);

    engine::WeakHandle<Character> character;
    // The colours before and after.
    Colors before;
    Colors after;
};
