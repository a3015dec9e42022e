#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/scene/WeakHandle.h"
#include "persistence/SaveDataEntity.h"

class Background;
class CommandHistory;
class Entity;
class MainCanvas;

// Where a step of the scene editor or the studio acts: a background, and the studio canvas when
// that background is the studio's. Finds entities by their edit id, takes them away and brings
// them back, and reports a change the way its setting does (the editing background becomes
// dirty, the studio is stored at once).
class SceneStepTarget {
  public:
    SceneStepTarget() = default;
    // The editing background (`studio` null) or the studio's background.
    SceneStepTarget(Background* background, MainCanvas* studio);

    // The background, or null once it is gone.
    Background* GetBackground() const { return background.Get(); }
    // The studio canvas, or null in the scene editor.
    MainCanvas* GetStudio() const { return studio.Get(); }
    // The history of the setting, or null without a background.
    CommandHistory* History() const;
    // The live entity with `editId` (objects, letters, text boxes, placed characters), or null.
    Entity* Find(int64_t editId) const;
    // Where `entity` stands: its place in its list and among its node's siblings.
    size_t ListIndex(const Entity& entity) const;
    // True when `entity` is a character placed in the studio.
    static bool IsPlacedCharacter(const Entity& entity);
    // Brings an entity back as `record` says, at list place `listIndex` and sibling place
    // `siblingIndex`, with edit id `editId`; null (logged) when it cannot be rebuilt.
    Entity* Restore(const SaveDataEntity& record, bool placedCharacter, size_t listIndex,
                    int siblingIndex, int64_t editId) const;
    // Takes `entity` away (the studio is stored).
    void Remove(Entity& entity) const;
    // Reports a change: the editing background is marked dirty, the studio stored.
    void Changed() const;

  private:
    // The background, and the studio canvas that holds it (none in the scene editor).
    engine::WeakHandle<Background> background;
    engine::WeakHandle<MainCanvas> studio;
};
