#pragma once

#include <cstdint>
#include <vector>

#include "core/Subscription.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakHandle.h"
#include "persistence/SaveDataBackground.h"
#include "persistence/SaveDataCharacter.h"
#include "persistence/SaveDataEntity.h"

class Background;
class Entity;
class LockButton;

namespace engine {
class Canvas;
class Node;
}  // namespace engine

// The main studio shown whenever no editor is open: the studio background with its entities and
// the saved characters placed on it. Every change in the studio is stored at once.
//
// Layout fields (node names): "background" (a Background), "characterRoot".
class MainCanvas : public engine::Component {
  public:
    // Template of a placed character.
    static constexpr const char* CharacterTemplateName = "Character";

    const char* TypeName() const override { return "MainCanvas"; }

    // The studio canvas of the main scene, or null.
    static MainCanvas* Studio();

    // The canvas that turns touch positions into positions on the studio (screen points and
    // world points are the same space on it).
    engine::Canvas* MainCamera = nullptr;
    // The studio background.
    engine::WeakHandle<::Background> background;
    // Parent of placed characters.
    engine::WeakHandle<engine::Node> characterRoot;
    // The sub-menu's background lock, given by the sub-menu when it starts; none leaves every
    // entity pickable.
    engine::WeakHandle<LockButton> backgroundLock;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Registers the studio with the main scene.
    void Awake() override;
    // Takes the canvas, then shows the studio the save data loaded: the selected background
    // slot and the placed characters.
    void Initialize();
    // Hide or show every direct child; showing reloads a studio background marked as modified.
    void Hide();
    void Show();
    // Shows a background slot (a new empty background when null) and stores the studio.
    void SetBackground(const SaveDataBackground* saveData);
    // Places a saved character; returns its entity.
    Entity* AddCharacter(const SaveDataCharacter& saveData);
    // Removes every placed character.
    void ResetEntities();
    // The sub-menu's reset-all, one step of the studio's history: no placed characters, a new
    // empty background, stored.
    void ResetAll();
    // ResetAll without recording it.
    void ClearStudio();
    // Places the saved character of `record`'s slot again where the record says, at place
    // `listIndex` of the placed characters and `siblingIndex` among their nodes; null when that
    // character is no longer saved.
    Entity* RestoreCharacter(const SaveDataEntity& record, size_t listIndex, int siblingIndex);
    // Deletes a placed character or a background entity and stores the studio.
    void RemoveEntity(Entity* entity);
    // Selects an entity; false when it cannot be picked (a background entity while the
    // background lock is on, which also clears the selection).
    bool OnEntitySelected(Entity* entity);
    // Stores the studio: the selected slot, the background slot and the placed characters.
    void SaveEntities();
    // Places the saved characters the records name, where the records say.
    void SetEntities(const std::vector<SaveDataEntity>& saveData);

    // The placed characters in selection order (destroyed ones left out).
    std::vector<Entity*> PlacedCharacters() const;
    // Placement offset of the next placed character.
    int LastPlacedOffset() const { return lastPlacedOffset; }

  private:
    int lastPlacedOffset = 0;
    std::vector<engine::WeakHandle<Entity>> placedCharacters;
    // What the shell asks of the studio: set up, hide and show, a saved background slot.
    std::vector<Subscription> shellSubscriptions;
};
