/*
 * Resolves the setting an undo step works on and carries out its searches, removals and returns
 * there. Both members are weak handles, read again on each use, so a step can outlive the
 * background or canvas and then finds nothing. Entities are named by edit id rather than by
 * pointer: Restore gives a rebuilt entity its former id, and Find meets it again. Where a studio
 * canvas is set, removals and change reports go through it rather than the background.
 */
#include "scene/SceneStepTarget.h"

#include "character/Character.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "scene/Background.h"
#include "scene/Entity.h"
#include "scene/MainCanvas.h"

SceneStepTarget::SceneStepTarget(Background* background, MainCanvas* studio)
    : background(background), studio(studio) {}

CommandHistory* SceneStepTarget::History() const {
    Background* own = background.Get();
    return own ? &own->history : nullptr;
}

Entity* SceneStepTarget::Find(int64_t editId) const {
    if (Background* own = background.Get())
        for (Entity* entity : own->Entities())
            if (entity->EditId() == editId) return entity;
    if (MainCanvas* canvas = studio.Get())
        for (Entity* entity : canvas->PlacedCharacters())
            if (entity->EditId() == editId) return entity;
    return nullptr;
}

size_t SceneStepTarget::ListIndex(const Entity& entity) const {
    std::vector<Entity*> list;
    if (IsPlacedCharacter(entity)) {
        if (MainCanvas* canvas = studio.Get()) list = canvas->PlacedCharacters();
    } else if (Background* own = background.Get()) {
        list = own->Entities();
    }
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == &entity) return i;
    // An entity that is not found gets the list's length: 3 in a list of three, 0 with no list.
    return list.size();
}

bool SceneStepTarget::IsPlacedCharacter(const Entity& entity) {
    return entity.GetNode()->GetComponent<Character>() != nullptr;
}

Entity* SceneStepTarget::Restore(const SaveDataEntity& record, bool placedCharacter,
                                 size_t listIndex, int siblingIndex, int64_t editId) const {
    Entity* entity = nullptr;
    if (placedCharacter) {
        if (MainCanvas* canvas = studio.Get())
            entity = canvas->RestoreCharacter(record, listIndex, siblingIndex);
    } else if (Background* own = background.Get()) {
        entity = own->RestoreEntity(record, listIndex, siblingIndex);
    }
    if (!entity) {
        engine::Log::WarningF("Undo: entity {} cannot be brought back; the step is skipped",
                              record.typeId);
        return nullptr;
    }
    // Other steps in the history may still name this entity by its old id.
    entity->SetEditId(editId);
    return entity;
}

void SceneStepTarget::Remove(Entity& entity) const {
    // The canvas is asked first because a studio target can hold both, and its RemoveEntity takes
    // placed characters and background entities alike.
    if (MainCanvas* canvas = studio.Get())
        canvas->RemoveEntity(&entity);
    else if (Background* own = background.Get())
        own->RemoveEntity(&entity);
}

void SceneStepTarget::Changed() const {
    if (MainCanvas* canvas = studio.Get())
        canvas->SaveEntities();
    else if (Background* own = background.Get())
        own->OnEntityModified();
}
