#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/CommandHistory.h"
#include "core/Subscription.h"
#include "data/GameConst.h"
#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakHandle.h"
#include "persistence/SaveDataBackground.h"

class BackgroundData;
class Entity;
class SelectedObjectMenu;

namespace engine {
class Canvas;
class Image;
class Node;
class RawImage;
}  // namespace engine

// A scene the user composes: a background picture with objects, letters and text boxes placed
// on it, kept in selection order (the entity selected last is last and drawn on top). Turns
// itself into a saved background record and back.
//
// Layout fields (node names): "importedImageGuide", "backgroundImage" (an image),
// "importedImage" (a raw image), "backgroundObjectsRoot", "textBoxesRoot".
class Background : public engine::Component {
  public:
    // Background record shown by an emptied background, and the picture of every new one.
    static constexpr int32_t EmptyBackgroundImageId = 0;
    static constexpr int32_t NewBackgroundImageId = 4100;
    // Templates of the entities and of the selected-object menu.
    static constexpr const char* ObjectTemplateName = "Object";
    static constexpr const char* TextBoxTemplateName = "TextBox";
    static constexpr const char* SelectedObjectMenuTemplateName = "SelectedObjectMenu";
    // Name prefix of an entity's node; the type id follows.
    static constexpr const char* EntityNodePrefix = "Entity_";
    // Step and largest value of the placement offset.
    static constexpr int PlacedItemOffsetStep = 10;
    static constexpr int PlacedItemOffsetMax = 100;

    const char* TypeName() const override { return "Background"; }

    // The letter and the text box that the colour picker recolours (last added or selected).
    engine::WeakHandle<Entity> LastColorChangedAlphabet;
    engine::WeakHandle<Entity> LastColorChangedTextBox;
    // TypeId of the background picture's record.
    int32_t BackgroundImageId = 0;
    // Placement offset of the next new entity, 0 to 100 in steps of 10.
    int LastPlacedItemOffset = 0;
    // The slot this background was loaded from; 0 for a new one.
    int32_t SlotId = 0;
    // Changed since the last reset, load or save.
    bool IsDirty = false;
    // The steps that can be undone: of the editing session for the editing background, of the
    // whole run for the studio's. A load starts it afresh.
    CommandHistory history{GameConst::UndoHistorySteps};

    // Frame around the imported photo (studio only).
    engine::WeakHandle<engine::Node> importedImageGuide;
    // Shows the background picture.
    engine::WeakHandle<engine::Image> backgroundImage;
    // The imported photo (studio only).
    engine::WeakHandle<engine::RawImage> importedImage;
    // Parents of objects and letters, and of text boxes.
    engine::WeakHandle<engine::Node> backgroundObjectsRoot;
    engine::WeakHandle<engine::Node> textBoxesRoot;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // The main scene's editing background registers itself with the main scene.
    void Awake() override;

    // Empties the background: the empty picture, no entities, no menu, not dirty.
    void ResetAllObjects();
    // Shows the picture of `tableData`.
    void SetBackgroundImage(const BackgroundData& tableData);
    // Makes an already created node an entity of this background showing `resourceName`.
    Entity* AddObject(engine::Node* objectItem, int32_t typeId, const std::string& resourceName,
                      const engine::Color& color);
    // Adds an object or letter from its record.
    Entity* AddObject(const BackgroundData& tableData, const engine::Color& color);
    // Adds a text box from its record.
    Entity* AddTextBox(const BackgroundData& tableData, const engine::Color& color);
    // Advances LastPlacedItemOffset.
    void UpdateLastPlacedItemOffset();
    // The offset after `offset`: 0, 10, ..., 100, then 0 again.
    static int NextPlacedItemOffset(int offset);
    // Recolour the last letter or text box, when it still exists.
    void ChangeAlphabetColor(const engine::Color& color);
    void ChangeTextBoxColor(const engine::Color& color);
    // Stores the background into slot `slotId` (0: a new slot) and returns the stored record.
    SaveDataBackground Save(int32_t slotId);
    // The record of the background as it is now.
    SaveDataBackground GetSaveData() const;
    // Rebuilds from a record, or starts a new background when `saveData` is null; the history
    // starts afresh.
    void Load(const SaveDataBackground* saveData, bool dragable);
    // Load keeping the history (a step that shows an earlier background again).
    void Rebuild(const SaveDataBackground* saveData, bool dragable);
    // Brings back an entity as `record` says at place `listIndex` of the entities and place
    // `siblingIndex` among its node's siblings; null (logged) when the record names no
    // placeable item.
    Entity* RestoreEntity(const SaveDataEntity& record, size_t listIndex, int siblingIndex);

    // Selection.
    void OnEntitySelected(Entity* entity);
    void Deselected();
    void OnClickedBackground();
    void OnBackgroundLocked();
    // Deletes an entity.
    void RemoveEntity(Entity* entity);
    // Hides or shows the selected-object menu.
    void HideSelectObjectMenu();
    void ShowSelectObjectMenu();
    // An entity was dragged, scaled, rotated or mirrored.
    void OnEntityModified();
    // Before and after a screenshot: the menu and the photo frame are hidden meanwhile.
    void OnSaving();
    void OnSaved();

    // The entities in selection order (destroyed ones left out).
    std::vector<Entity*> Entities() const;
    // The entity selected now, or null.
    Entity* LastSelectedEntity() const;
    // The selected-object menu, or null before the first load with dragging.
    SelectedObjectMenu* Menu() const;
    // Whether entities added get a drag handler.
    bool IsDragable() const { return isDragable; }

  private:
    // Creates a node from the entity template `templateName` under `parent`; null when missing.
    static engine::Node* CreateFromTemplate(const char* templateName, engine::Node* parent);
    // Tells the drag handler of `entity` that it is no longer the selected one.
    static void TellDeselected(Entity* entity);

    engine::WeakHandle<engine::Canvas> objectMenuCanvas;
    engine::WeakHandle<SelectedObjectMenu> selectedObjectMenu;
    engine::WeakHandle<Entity> lastSelectedEntity;
    bool isDragable = false;
    // Whether a click on the bare picture already deselects.
    bool backgroundClickWired = false;
    std::vector<engine::WeakHandle<Entity>> entities;
    // What the shell asks of the editing background: reset and load.
    std::vector<Subscription> shellSubscriptions;
};
