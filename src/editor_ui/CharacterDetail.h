#pragma once

#include <cstdint>

#include "app/Popup.h"
#include "engine/scene/WeakHandle.h"
#include "persistence/SaveDataCharacter.h"

class Character;
class UIButton;

namespace engine {
class InputField;
class LayoutBinder;
class Node;
}  // namespace engine

// The popup that edits a saved character's name and note beside its preview; closing it always
// saves the slot and returns to the character list.
//
// Layout fields (node names): "characterHolder" (where the preview is built), "characterName",
// "description" (input fields), "closeButton" (a UIButton).
class CharacterDetail : public Popup<CharacterDetail> {
  public:
    // Scale of the preview in its frame.
    static constexpr float PreviewScale = 0.48f;

    const char* TypeName() const override { return "CharacterDetail"; }

    engine::WeakHandle<Character> character;
    engine::WeakHandle<engine::InputField> characterName;
    engine::WeakHandle<engine::InputField> description;
    UIButton* closeButton = nullptr;
    // The slot being edited.
    int32_t slotId = 0;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Builds the preview, wires the close button.
    void InitializeSelf() override;
    // Opens the popup for `saveData`.
    void Open(const SaveDataCharacter& saveData);
    // Saves the name and note into the slot, then shows the character list again.
    void OnClosed() override;

  private:
    engine::WeakHandle<engine::Node> characterHolder;
};
