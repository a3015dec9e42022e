#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakHandle.h"
#include "persistence/SaveDataBackground.h"

class Entity;
class UIButton;

namespace engine {
class Image;
class LayoutBinder;
class Node;
}  // namespace engine

// One saved background in the list: a thumbnail with its objects and text boxes, a mark while
// the studio shows it, and buttons to show it in the studio, edit it and delete it.
//
// Layout fields (node names): "backgroundImage" (the thumbnail picture; its children are the
// thumbnail's objects), "selected", "addBackground", "deleteButton", "editButton" (UIButtons).
class BackgroundSlot : public engine::Component {
  public:
    // Phrase of the delete question.
    static constexpr const char* ConfirmDeleteKey = "Text/ConfirmDelete";

    const char* TypeName() const override { return "BackgroundSlot"; }

    engine::WeakHandle<engine::Image> backgroundImage;
    // Shown on the slot that the studio shows.
    engine::WeakHandle<engine::Image> selected;
    UIButton* addBackground = nullptr;
    UIButton* deleteButton = nullptr;
    UIButton* editButton = nullptr;
    // Set by the owning list: the slot showed its background in the studio.
    std::function<void()> onSelected;
    // Set by the owning list: the user confirmed deleting the slot, whose record is still
    // stored; `shown` tells whether the studio shows it.
    std::function<void(bool shown)> onDeleting;
    // Set by the owning list: the slot's record was deleted.
    std::function<void()> onDeleted;
    // The record shown.
    SaveDataBackground saveData;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Wires the three buttons.
    void Start() override;
    // Shows the thumbnail only while the widget lies in the list's viewport, building it first
    // when needed.
    void LateUpdate() override;

    // Shows `record` as a thumbnail, text boxes above every object; the widget is named
    // "BackgroundSlot_" + its slot id. The mark follows at once; the thumbnail is built when the
    // widget is in view (hidden until then, so that it never shows an earlier record).
    void SetBackground(const SaveDataBackground& record);
    // Builds the thumbnail of `saveData` now unless it already shows it.
    void EnsureThumbnail();
    // Gives a thumbnail object `node` its picture at native size and its entity's id and colour.
    Entity* AddObject(engine::Node* node, int32_t typeId, const std::string& resourceName,
                      const engine::Color& color);
    // Shows this background in the studio and marks the slot.
    void Select();
    void OnSelected();
    void OnDeselected();

    // Button handlers: edit, delete (asking first).
    void OnClickedEdit();
    void OnClickedDelete();

  private:
    // The record the thumbnail was last built from (none before the first), and whether that is
    // `saveData`.
    std::optional<SaveDataBackground> thumbnailRecord;
    bool thumbnailCurrent = false;

    // Instantiates entity template `templateName` under the thumbnail and loads `record` into
    // it; text boxes are made untouchable and not editable.
    void AddThumbnailEntity(const char* templateName, const SaveDataEntity& record,
                            const std::string& resourceName, bool isTextBox);
};
