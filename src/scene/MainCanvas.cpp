/*
 * Holds the studio: one background and the characters placed on it, kept in step with the save
 * store. Initialize rebuilds both from the store, and SaveEntities writes them back after the
 * changes made here. placedCharacters is an ordered list of weak handles; its order is the order
 * in which characters are saved and later created again. PlacedCharacters filters out handles that
 * are dead or whose node is being destroyed, so callers do not see an entity that is on its way
 * out.
 */
#include "scene/MainCanvas.h"

#include <algorithm>
#include <string>

#include "app/MainScene.h"
#include "app/ShellEvents.h"
#include "character/Character.h"
#include "data/AssetLoader.h"
#include "data/GameConst.h"
#include "engine/core/Log.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Node.h"
#include "persistence/SaveData.h"
#include "persistence/SaveEvents.h"
#include "scene/Background.h"
#include "scene/DragHandler.h"
#include "scene/Entity.h"
#include "scene/LockButton.h"
#include "scene/StudioResetStep.h"

MIMBREL_REGISTER_COMPONENT(MainCanvas)
MIMBREL_LAYOUT_FIELDS(MainCanvas, "", {{"background", Node}, {"characterRoot", Node}})

MainCanvas* MainCanvas::Studio() {
    MainScene* mainScene = MainScene::Instance();
    engine::Node* node = mainScene ? mainScene->mainCanvas.Get() : nullptr;
    return node ? node->GetComponent<MainCanvas>() : nullptr;
}

void MainCanvas::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    background = binder.Find<::Background>(fields, "background");
    characterRoot = binder.FindNode(fields, "characterRoot");
}

void MainCanvas::Awake() {
    // Without a main scene the canvas subscribes to nothing, so it is never set up or shown by
    // these events.
    if (!MainScene::HasInstance()) return;
    shellSubscriptions.push_back(
        ShellEvents::StudioSetUpAsked.Subscribe([this](const Signal&) { Initialize(); }));
    shellSubscriptions.push_back(ShellEvents::StudioShownAsked.Subscribe([this](const bool& shown) {
        if (shown)
            Show();
        else
            Hide();
    }));
    shellSubscriptions.push_back(
        ShellEvents::StudioBackgroundSaved.Subscribe([this](const Signal&) {
            if (::Background* studio = background.Get()) studio->OnEntityModified();
        }));
}

void MainCanvas::Initialize() {
    MainCamera = GetNode()->GetComponent<engine::Canvas>();
    SaveData* saveData = SaveData::Instance();
    if (::Background* studio = background.Get()) {
        const std::optional<SaveDataBackground>& record = saveData->StudioBackground();
        studio->Load(record ? &*record : nullptr, true);
    }
    // The store holds ids, positions and the like for placed characters; SetEntities looks up the
    // character data itself.
    SetEntities(saveData->mainStudio.entities);
}

void MainCanvas::Hide() {
    // Only the children are switched off; the canvas node keeps its own active state.
    for (const auto& child : GetNode()->Children()) child->SetActive(false);
}

void MainCanvas::Show() {
    for (const auto& child : GetNode()->Children()) child->SetActive(true);
    ::Background* studio = background.Get();
    if (!studio || !studio->IsDirty) return;
    // A copy, so the pointer handed to Load below refers to this local record and not into the
    // store.
    const std::optional<SaveDataBackground> record =
        SaveData::Instance()->GetBackgroundSaveData(studio->SlotId);
    // A slot saved unchanged keeps the studio as it is, and with it the studio's history.
    if (record && *record == studio->GetSaveData()) {
        studio->IsDirty = false;
        return;
    }
    // With no record for the slot, null is passed and the background is loaded without one.
    studio->Load(record ? &*record : nullptr, true);
}

void MainCanvas::SetBackground(const SaveDataBackground* saveData) {
    if (::Background* studio = background.Get()) studio->Load(saveData, true);
    SaveEntities();
}

Entity* MainCanvas::AddCharacter(const SaveDataCharacter& saveData) {
    engine::Node* root = characterRoot.Get();
    const nlohmann::json* layout = AssetLoader::GetEntity(CharacterTemplateName);
    if (!root || !layout) {
        engine::Log::ErrorF("MainCanvas: no '{}' template or character root",
                            CharacterTemplateName);
        return nullptr;
    }
    engine::Node* node = engine::LayoutLoader::Instantiate(*layout, root, CharacterTemplateName);
    if (!node) return nullptr;
    node->SetName(::Background::EntityNodePrefix + std::to_string(saveData.slotId));
    Entity* entity = node->AddComponent<Entity>();
    // The slot id serves as the type id, which is what Save writes and what SetEntities and
    // RestoreCharacter search the characters by.
    entity->Initialize(saveData.slotId, {1, 1, 1, 1});
    placedCharacters.emplace_back(entity);
    node->AddComponent<DragHandler>();
    if (Character* character = node->GetComponent<Character>()) character->Load(saveData);
    // Each new character is shifted along the diagonal by the running offset, so that several
    // placed in a row do not cover each other completely. Callers with a saved position overwrite
    // this.
    const float offset =
        static_cast<float>(lastPlacedOffset) * GameConst::PlacedCharacterOffsetScale;
    node->Rect().SetAnchoredPosition({offset, offset});
    lastPlacedOffset = ::Background::NextPlacedItemOffset(lastPlacedOffset);
    return entity;
}

bool MainCanvas::OnEntitySelected(Entity* entity) {
    if (!entity) return false;
    const LockButton* lock = backgroundLock.Get();
    if (lock && lock->IsLocked() && entity->IsBackground()) {
        // While the lock is on, a background item cannot be picked, and the current selection is
        // dropped as well. Placed characters pass, since IsBackground is false for them.
        if (::Background* studio = background.Get()) studio->Deselected();
        return false;
    }
    auto it = std::find_if(placedCharacters.begin(), placedCharacters.end(),
                           [entity](const auto& handle) { return handle.Get() == entity; });
    if (it != placedCharacters.end()) {
        // Moves the picked character to the end of the list, so it is saved last and SetEntities
        // creates it last. With A, B, C, picking A gives B, C, A.
        placedCharacters.erase(it);
        placedCharacters.emplace_back(entity);
    }
    if (::Background* studio = background.Get()) studio->OnEntitySelected(entity);
    SaveEntities();
    return true;
}

void MainCanvas::RemoveEntity(Entity* entity) {
    if (!entity) return;
    // Handles that have already died are swept out in the same pass.
    std::erase_if(placedCharacters,
                  [entity](const auto& handle) { return !handle.Get() || handle.Get() == entity; });
    if (::Background* studio = background.Get()) studio->RemoveEntity(entity);
    SaveEntities();
}

void MainCanvas::ResetEntities() {
    ::Background* studio = background.Get();
    // PlacedCharacters returns a list of its own, so removing entities during the loop does not
    // disturb the iteration.
    for (Entity* entity : PlacedCharacters())
        if (studio) studio->RemoveEntity(entity);
    placedCharacters.clear();
}

void MainCanvas::ResetAll() {
    ::Background* studio = background.Get();
    if (!studio) return;
    // The step is built and recorded while the studio is still whole; ClearStudio then empties it.
    studio->history.Record(std::make_unique<StudioResetStep>(*this));
    ClearStudio();
}

void MainCanvas::ClearStudio() {
    ResetEntities();
    // Follows ResetEntities, and the save comes after both so that the store receives the emptied
    // studio.
    if (::Background* studio = background.Get()) studio->Rebuild(nullptr, true);
    SaveEntities();
}

Entity* MainCanvas::RestoreCharacter(const SaveDataEntity& record, size_t listIndex,
                                     int siblingIndex) {
    const std::vector<SaveDataCharacter>& characters = SaveData::Instance()->characters;
    auto it = std::find_if(characters.begin(), characters.end(),
                           [&record](const auto& c) { return c.slotId == record.typeId; });
    // A character whose slot has since been deleted cannot be rebuilt, so the caller gets null.
    if (it == characters.end()) return nullptr;
    // AddCharacter moves the running offset on. Bringing back an old character should not shift
    // where the next new one lands, so the value is put back, also when adding failed.
    const int offset = lastPlacedOffset;
    Entity* entity = AddCharacter(*it);
    lastPlacedOffset = offset;
    if (!entity) return nullptr;
    // Replaces the offset position from AddCharacter with the recorded one, along with rotation
    // and scale.
    entity->Restore(record);
    // Dead and dying entries have to go first, or they would take up places and listIndex would
    // point at the wrong neighbour.
    std::erase_if(placedCharacters, [](const auto& handle) {
        return !handle.Get() || handle.Get()->GetNode()->IsDestroying();
    });
    // AddCharacter appended the entity, so it only moves when its old place lies before the end.
    // With 4 entries and listIndex 1, it is taken off the end and inserted at 1; with listIndex 3
    // it already stands right, and a larger index also leaves it last.
    if (listIndex + 1 < placedCharacters.size()) {
        placedCharacters.pop_back();
        placedCharacters.emplace(placedCharacters.begin() + static_cast<std::ptrdiff_t>(listIndex),
                                 entity);
    }
    entity->GetNode()->SetSiblingIndex(siblingIndex);
    return entity;
}

void MainCanvas::SaveEntities() {
    ::Background* studio = background.Get();
    if (!studio) return;
    SaveData* saveData = SaveData::Instance();
    // Most changes move or pick a placed character: what the store holds of the studio stays as
    // it is, and is not written (and synced) again.
    if (saveData->mainStudio.selectedBackgroundSlotId != studio->SlotId)
        saveData->SaveSelectedBackgroundSlotId(studio->SlotId);
    // With slot id 0 no background slot is written, and no slot change is published below; the
    // placed characters are saved all the same.
    if (studio->SlotId != 0) {
        SaveDataBackground record = studio->GetSaveData();
        const auto slots = saveData->BackgroundSlots();
        const auto stored = std::find_if(slots.begin(), slots.end(), [&](const auto& slot) {
            return slot.slotId == record.slotId;
        });
        // The end check comes first, as there is nothing to compare with when the slot is not
        // stored yet.
        if (stored == slots.end() || !(*stored == record))
            saveData->SaveBackgroundSlot(std::move(record));
    }
    std::vector<SaveDataEntity> placed;
    // Dying nodes are filtered out, so a character removed just before is not written back.
    for (Entity* entity : PlacedCharacters()) placed.push_back(entity->Save());
    saveData->SavePlacedObjects(placed);
    // Published after the writes, so listeners that read the store find the new state. It is sent
    // even when the slot itself was unchanged.
    if (studio->SlotId != 0)
        SaveEvents::SlotListChanged.Publish({SlotKind::Background, studio->SlotId});
}

void MainCanvas::SetEntities(const std::vector<SaveDataEntity>& saveData) {
    const std::vector<SaveDataCharacter>& characters = SaveData::Instance()->characters;
    for (const SaveDataEntity& record : saveData) {
        auto it = std::find_if(characters.begin(), characters.end(),
                               [&record](const auto& c) { return c.slotId == record.typeId; });
        // Records of characters that no longer exist are skipped. As SaveEntities writes only live
        // characters, the next save drops them from the store.
        if (it == characters.end()) continue;
        Entity* entity = AddCharacter(*it);
        if (!entity) continue;
        engine::RectTransform& rect = entity->GetNode()->Rect();
        // Overwrites the offset position AddCharacter has just given. No tint is applied, as a
        // placed character has no image on its root.
        rect.SetAnchoredPosition({record.positionX, record.positionY});
        rect.SetLocalRotation(record.rotateAngle);
        rect.SetLocalScale({record.scaleX, record.scaleY});
    }
}

std::vector<Entity*> MainCanvas::PlacedCharacters() const {
    std::vector<Entity*> out;
    for (const auto& handle : placedCharacters)
        if (Entity* entity = handle.Get(); entity && !entity->GetNode()->IsDestroying())
            out.push_back(entity);
    return out;
}
