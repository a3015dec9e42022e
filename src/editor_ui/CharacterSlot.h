#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/scene/Component.h"
#include "engine/scene/WeakHandle.h"
#include "persistence/SaveDataCharacter.h"

class Character;
class UIButton;

namespace engine {
class LayoutBinder;
class Node;
class Text;
}  // namespace engine

// One saved character in the list: a live preview with its name and note, and buttons to place
// it in the studio, open its details, edit it and delete it.
//
// Layout fields (node names): "characterHolder" (where the preview is built), "characterName",
// "description" (texts), "addCharacter", "deleteButton", "detailButton", "editButton"
// (UIButtons).
class CharacterSlot : public engine::Component {
  public:
    // Phrase of the delete question.
    static constexpr const char* ConfirmDeleteKey = "Text/ConfirmDelete";
    // Scale of the preview in its frame.
    static constexpr float PreviewScale = 0.25f;

    const char* TypeName() const override { return "CharacterSlot"; }

    // The live preview of the saved character.
    engine::WeakHandle<Character> character;
    engine::WeakHandle<engine::Text> characterName;
    engine::WeakHandle<engine::Text> description;
    UIButton* addCharacter = nullptr;
    UIButton* deleteButton = nullptr;
    UIButton* detailButton = nullptr;
    UIButton* editButton = nullptr;
    // Set by the owning list: the slot's record was deleted.
    std::function<void()> onDeleted;
    // The record shown and its slot id.
    SaveDataCharacter saveData;
    int32_t slotId = 0;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Builds the preview from the character template.
    void Awake() override;
    // Wires the four buttons.
    void Start() override;
    // Shows the preview only while the widget lies in the list's viewport, loading the record
    // into it first when needed.
    void LateUpdate() override;

    // Shows `record`; the widget is named "CharacterSlot_" + its slot id. The texts follow at
    // once; the preview follows when the widget is in view (hidden until then, so that it never
    // shows an earlier record).
    void SetCharacter(const SaveDataCharacter& record);
    // Loads `saveData` into the preview now unless it already shows it.
    void EnsurePreview();

    // Button handlers: place in the studio, details, edit, delete (asking first).
    void OnClickedAddCharacter();
    void OnClickedDetail();
    void OnClickedEdit();
    void OnClickedDelete();

  private:
    engine::WeakHandle<engine::Node> characterHolder;
    // The record last loaded into the preview (none before the first), and whether that is
    // `saveData`.
    std::optional<SaveDataCharacter> previewRecord;
    bool previewCurrent = false;
};
