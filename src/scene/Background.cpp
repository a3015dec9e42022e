/*
 * Builds, edits and stores a scene of one picture with entities placed on it. Rebuild empties the
 * scene and adds the saved entities through AddTextBox or AddObject; GetSaveData turns the same
 * list back into a record. OnEntitySelected and Deselected keep the menu, the drag handlers and
 * lastSelectedEntity in step. Adding, recolouring, removing and changing the picture set IsDirty,
 * so a reset or rebuild clears the flag at its end. Entities are held by weak handles, which can
 * be empty and are checked before use.
 */
#include "scene/Background.h"

#include <algorithm>
#include <string>

#include "app/MainScene.h"
#include "app/ShellEvents.h"
#include "data/AssetLoader.h"
#include "data/BackgroundData.h"
#include "engine/core/Log.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/RawImage.h"
#include "engine/scene/Node.h"
#include "engine/widgets/Button.h"
#include "persistence/SaveData.h"
#include "scene/DragHandler.h"
#include "scene/Entity.h"
#include "scene/SelectedObjectMenu.h"
#include "scene/TextBox.h"

MIMBREL_REGISTER_COMPONENT(Background)
MIMBREL_LAYOUT_FIELDS(Background, "",
                      {{"importedImageGuide", Node},
                       {"backgroundImage", Node},
                       {"importedImage", Node},
                       {"backgroundObjectsRoot", Node},
                       {"textBoxesRoot", Node}})

void Background::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    importedImageGuide = binder.FindNode(fields, "importedImageGuide");
    backgroundImage = binder.Find<engine::Image>(fields, "backgroundImage");
    importedImage = binder.Find<engine::RawImage>(fields, "importedImage");
    backgroundObjectsRoot = binder.FindNode(fields, "backgroundObjectsRoot");
    textBoxesRoot = binder.FindNode(fields, "textBoxesRoot");
}

// Only the background that the main scene names as its editing background gets wired, so
// editingBackground must be set before this runs.
void Background::Awake() {
    if (!MainScene::HasInstance()) return;
    MainScene* mainScene = MainScene::Instance();
    if (mainScene->editingBackground.Get() != GetNode()) return;
    engine::WeakHandle<Background> self(this);
    shellSubscriptions.push_back(
        ShellEvents::EditingBackgroundResetAsked.Subscribe([this](const Signal&) {
            // ResetAllObjects leaves the history alone, so it is cleared here; undo steps could
            // otherwise refer to entities that are gone.
            ResetAllObjects();
            history.Clear();
        }));
    shellSubscriptions.push_back(ShellEvents::EditingBackgroundLoadAsked.Subscribe(
        [this](const SaveDataBackground* const& saveData) { Load(saveData, true); }));
    MainScene::EditingBackgroundHooks hooks;
    // The hooks are handed to the main scene, so they hold a weak handle and not `this`. Once the
    // background is gone it counts as not dirty, and save gives back the slot id it was passed.
    hooks.isDirty = [self] {
        Background* background = self.Get();
        return background && background->IsDirty;
    };
    hooks.save = [self](int32_t slotId) {
        Background* background = self.Get();
        return background ? background->Save(slotId).slotId : slotId;
    };
    mainScene->SetEditingBackgroundHooks(std::move(hooks));
}

// Leaves the history, SlotId and isDragable to the callers. If the empty picture has no record,
// the picture shown before stays.
void Background::ResetAllObjects() {
    if (const BackgroundData* empty = BackgroundData::Find(EmptyBackgroundImageId))
        SetBackgroundImage(*empty);
    for (const auto& handle : entities)
        if (Entity* entity = handle.Get()) {
            entity->GetNode()->SetActive(false);
            engine::Node::Destroy(entity->GetNode());
        }
    entities.clear();
    HideSelectObjectMenu();
    // Has to come after SetBackgroundImage, which sets the flag.
    IsDirty = false;
}

// The id is kept even when there is no image to show it on, because GetSaveData writes the id and
// not the sprite.
void Background::SetBackgroundImage(const BackgroundData& tableData) {
    BackgroundImageId = tableData.TypeId;
    if (engine::Image* image = backgroundImage.Get())
        image->SetSprite(AssetLoader::GetBackgroundImageSprite(tableData.ResourceName));
    IsDirty = true;
}

// Takes over `objectItem`: a node without an Entity is destroyed here, so the caller must not use
// it after a null result. The new entity goes to the end of the list and is not selected; an
// earlier selection is cleared.
Entity* Background::AddObject(engine::Node* objectItem, int32_t typeId,
                              const std::string& resourceName, const engine::Color& color) {
    if (!objectItem) return nullptr;
    Entity* entity = objectItem->GetComponent<Entity>();
    if (!entity) {
        engine::Log::ErrorF("Background: '{}' has no entity", objectItem->Name());
        engine::Node::Destroy(objectItem);
        return nullptr;
    }
    objectItem->SetName(EntityNodePrefix + std::to_string(typeId));
    if (engine::Image* image = objectItem->GetComponent<engine::Image>()) {
        image->SetSprite(AssetLoader::GetBackgroundObjectSprite(resourceName));
        // The native size follows from the sprite, so the sprite has to be set first.
        image->SetNativeSize();
        image->SetAlphaHitTestMinimumThreshold(Entity::DefaultAlphaHitThreshold);
    }
    entity->Initialize(typeId, color);
    entities.emplace_back(entity);
    // isDragable must be set before entities are added, as Rebuild does; a later change gives the
    // existing ones no handler.
    if (isDragable && !objectItem->GetComponent<DragHandler>())
        objectItem->AddComponent<DragHandler>();
    IsDirty = true;
    Deselected();
    return entity;
}

Entity* Background::AddObject(const BackgroundData& tableData, const engine::Color& color) {
    Entity* entity = AddObject(CreateFromTemplate(ObjectTemplateName, backgroundObjectsRoot.Get()),
                               tableData.TypeId, tableData.ResourceName, color);
    if (!entity) return nullptr;
    // Objects and letters both come this way, but only a letter becomes the target of
    // ChangeAlphabetColor.
    if (tableData.BackgroundType == BackgroundType::Alphabet) LastColorChangedAlphabet = entity;
    UpdateLastPlacedItemOffset();
    return entity;
}

Entity* Background::AddTextBox(const BackgroundData& tableData, const engine::Color& color) {
    Entity* entity = AddObject(CreateFromTemplate(TextBoxTemplateName, textBoxesRoot.Get()),
                               tableData.TypeId, tableData.ResourceName, color);
    if (!entity) return nullptr;
    LastColorChangedTextBox = entity;
    UpdateLastPlacedItemOffset();
    return entity;
}

void Background::UpdateLastPlacedItemOffset() {
    LastPlacedItemOffset = NextPlacedItemOffset(LastPlacedItemOffset);
}

// With a step of 10 and a maximum of 100, 90 gives 100, while 100 gives 110, which is over the
// maximum and so starts again at 0.
int Background::NextPlacedItemOffset(int offset) {
    const int next = offset + PlacedItemOffsetStep;
    return next <= PlacedItemOffsetMax ? next : 0;
}

void Background::ChangeAlphabetColor(const engine::Color& color) {
    Entity* letter = LastColorChangedAlphabet.Get();
    // With no letter to recolour, IsDirty stays as it was.
    if (!letter || !letter->IsAlphabet()) return;
    letter->ChangeColor(color);
    IsDirty = true;
}

void Background::ChangeTextBoxColor(const engine::Color& color) {
    Entity* box = LastColorChangedTextBox.Get();
    if (!box) return;
    box->ChangeColor(color);
    IsDirty = true;
}

// `slotId` replaces the SlotId that GetSaveData filled in, while the member SlotId keeps its
// value; callers read the slot from the returned record.
SaveDataBackground Background::Save(int32_t slotId) {
    Deselected();
    IsDirty = false;
    SaveDataBackground record = GetSaveData();
    record.slotId = slotId;
    return SaveData::Instance()->SaveBackgroundSlot(record);
}

SaveDataBackground Background::GetSaveData() const {
    SaveDataBackground record;
    record.slotId = SlotId;
    record.backgroundImageId = BackgroundImageId;
    // The list is in selection order and Rebuild adds in record order, so the order survives
    // saving and loading.
    for (Entity* entity : Entities()) record.entities.push_back(entity->Save());
    return record;
}

void Background::Load(const SaveDataBackground* saveData, bool dragable) {
    history.Clear();
    Rebuild(saveData, dragable);
}

// The order matters: the reset comes before the new content, and isDragable is set before the
// entities whose creation reads it.
void Background::Rebuild(const SaveDataBackground* saveData, bool dragable) {
    ResetAllObjects();
    isDragable = dragable;
    if (isDragable) {
        // Wired once, since another load would add a second listener and handle each click twice.
        // Without an image the flag stays false, so the next draggable load tries again.
        if (!backgroundClickWired) {
            if (engine::Image* image = backgroundImage.Get()) {
                engine::Node* node = image->GetNode();
                engine::Button* button = node->GetComponent<engine::Button>();
                if (!button) button = node->AddComponent<engine::Button>();
                // The button is there only for its click, so it gets no visual transition.
                button->SetTransition(engine::Selectable::Transition::None);
                engine::WeakHandle<Background> self(this);
                button->onClick.AddListener([self] {
                    Background* background = self.Get();
                    if (!background) return;
                    // Lifting the fingers of a pinch is no tap on the bare picture.
                    const SelectedObjectMenu* menu = background->Menu();
                    if (menu && menu->IsMultiTouchGesture()) return;
                    background->OnClickedBackground();
                });
                image->SetRaycastTarget(true);
                backgroundClickWired = true;
            }
        }
        // The menu is created once and kept for later loads, which only hide it and clear the
        // selection.
        if (objectMenuCanvas.Get()) {
            Deselected();
        } else if (const nlohmann::json* layout =
                       AssetLoader::GetUI(SelectedObjectMenuTemplateName)) {
            engine::Node* menu = engine::LayoutLoader::Instantiate(*layout, GetNode(),
                                                                   SelectedObjectMenuTemplateName);
            if (menu) {
                selectedObjectMenu = menu->GetComponent<SelectedObjectMenu>();
                objectMenuCanvas = menu->GetComponent<engine::Canvas>();
                // A new menu stays hidden until an entity is selected.
                if (engine::Canvas* menuCanvas = objectMenuCanvas.Get())
                    menuCanvas->SetEnabled(false);
            }
        } else {
            engine::Log::ErrorF("Background: no '{}' template", SelectedObjectMenuTemplateName);
        }
    }
    if (saveData) {
        SlotId = saveData->slotId;
        // An unknown picture id is only logged: the picture left by the reset stays, and the
        // entities are still loaded.
        if (const BackgroundData* picture = BackgroundData::Find(saveData->backgroundImageId))
            SetBackgroundImage(*picture);
        else
            engine::Log::WarningF("Background {}: no background picture {}", saveData->slotId,
                                  saveData->backgroundImageId);
        for (const SaveDataEntity& entityData : saveData->entities) {
            const BackgroundData* record = BackgroundData::Find(entityData.typeId);
            // A picture record cannot be placed as an entity, so it is skipped like an unknown
            // type id and the remaining entities still load.
            if (!record || record->BackgroundType == BackgroundType::BackgroundImage) {
                engine::Log::WarningF("Background {}: entity {} is not a placeable item, skipped",
                                      saveData->slotId, entityData.typeId);
                continue;
            }
            const engine::Color color = entityData.color.ToColor();
            Entity* entity = record->BackgroundType == BackgroundType::TextBox
                                 ? AddTextBox(*record, color)
                                 : AddObject(*record, color);
            if (entity) entity->Load(entityData);
        }
    } else {
        SlotId = 0;
        if (const BackgroundData* picture = BackgroundData::Find(NewBackgroundImageId))
            SetBackgroundImage(*picture);
    }
    // Adding entities has moved the offset on (three of them take it from 0 to 30) and set
    // IsDirty; a freshly built scene starts at 0 and unchanged.
    LastPlacedItemOffset = 0;
    IsDirty = false;
}

// Adds the entity at the end of the list like a new one, then moves it to its old place. It does
// not become selected, and an existing selection is cleared.
Entity* Background::RestoreEntity(const SaveDataEntity& record, size_t listIndex,
                                  int siblingIndex) {
    const BackgroundData* row = BackgroundData::Find(record.typeId);
    if (!row || row->BackgroundType == BackgroundType::BackgroundImage) {
        engine::Log::WarningF("Background: entity {} is not a placeable item", record.typeId);
        return nullptr;
    }
    // Bringing an entity back is no new placement: the offset and the colour picker's targets
    // stay as they are.
    const int offset = LastPlacedItemOffset;
    const engine::WeakHandle<Entity> letter = LastColorChangedAlphabet;
    const engine::WeakHandle<Entity> box = LastColorChangedTextBox;
    const engine::Color color = record.color.ToColor();
    Entity* entity = row->BackgroundType == BackgroundType::TextBox ? AddTextBox(*row, color)
                                                                    : AddObject(*row, color);
    // Put back before the null check, so that a failed add leaves them unchanged too.
    LastPlacedItemOffset = offset;
    LastColorChangedAlphabet = letter;
    LastColorChangedTextBox = box;
    if (!entity) return nullptr;
    entity->Load(record);
    // Entities() leaves out empty handles and nodes being destroyed; dropping them here makes
    // `listIndex` count the same entities.
    std::erase_if(entities, [](const auto& handle) {
        return !handle.Get() || handle.Get()->GetNode()->IsDestroying();
    });
    // The restored entity is last. With three others the list holds 4: for `listIndex` 1, 2 < 4
    // holds, so it is taken off the end and inserted at 1; for 3, 4 < 4 fails and it stays last. A
    // larger index also leaves it last, which keeps the insert position inside the list.
    if (listIndex + 1 < entities.size()) {
        entities.pop_back();
        entities.emplace(entities.begin() + static_cast<std::ptrdiff_t>(listIndex), entity);
    }
    entity->GetNode()->SetSiblingIndex(siblingIndex);
    return entity;
}

// May be called for the entity already selected; ShowSelectObjectMenu does so to bring the menu
// back.
void Background::OnEntitySelected(Entity* entity) {
    if (!entity) return;
    auto it = std::find_if(entities.begin(), entities.end(),
                           [entity](const auto& handle) { return handle.Get() == entity; });
    // Moving the entity to the end keeps the list in selection order; one that is not in the list
    // is not added.
    if (it != entities.end()) {
        entities.erase(it);
        entities.emplace_back(entity);
    }
    if (entity->IsAlphabet())
        LastColorChangedAlphabet = entity;
    else if (dynamic_cast<TextBox*>(entity))
        LastColorChangedTextBox = entity;
    if (engine::Canvas* menuCanvas = objectMenuCanvas.Get()) menuCanvas->SetEnabled(true);
    // With a menu, selecting is left to its Initialize. Without one the entities are told here,
    // the previous one first, and an entity already selected is not told again.
    if (SelectedObjectMenu* menu = selectedObjectMenu.Get())
        menu->Initialize(entity);
    else if (Entity* previous = lastSelectedEntity.Get(); previous != entity) {
        if (previous) previous->OnDeselected();
        entity->OnSelected();
    }
    // Needed with or without a menu, or the previous entity's drag handler would keep its
    // isSelected set.
    if (Entity* previous = lastSelectedEntity.Get(); previous && previous != entity)
        TellDeselected(previous);
    // Set last, because the steps above still need the previous entity.
    lastSelectedEntity = entity;
}

// HideSelectObjectMenu passes the deselection to the menu; the entity is told directly only when
// there is no menu.
void Background::Deselected() {
    HideSelectObjectMenu();
    if (!selectedObjectMenu.Get())
        if (Entity* previous = lastSelectedEntity.Get()) previous->OnDeselected();
    if (Entity* previous = lastSelectedEntity.Get()) TellDeselected(previous);
    lastSelectedEntity = nullptr;
}

void Background::OnClickedBackground() {
    Deselected();
}

// Locking ends the selection only if the selected entity counts as background.
void Background::OnBackgroundLocked() {
    Entity* selected = lastSelectedEntity.Get();
    if (selected && selected->IsBackground()) Deselected();
}

// Deselects the entity while its node is still active, then hides and destroys it. Empty handles
// leave the list along the way.
void Background::RemoveEntity(Entity* entity) {
    if (!entity) return;
    std::erase_if(entities,
                  [entity](const auto& handle) { return !handle.Get() || handle.Get() == entity; });
    if (entity->IsSelected()) entity->OnDeselected();
    entity->GetNode()->SetActive(false);
    engine::Node::Destroy(entity->GetNode());
    if (engine::Canvas* menuCanvas = objectMenuCanvas.Get()) menuCanvas->SetEnabled(false);
    IsDirty = true;
}

// lastSelectedEntity is kept, so that ShowSelectObjectMenu can select the same entity again;
// Deselected is what clears it.
void Background::HideSelectObjectMenu() {
    if (SelectedObjectMenu* menu = selectedObjectMenu.Get()) menu->Deselected();
    if (engine::Canvas* menuCanvas = objectMenuCanvas.Get()) menuCanvas->SetEnabled(false);
}

void Background::ShowSelectObjectMenu() {
    if (Entity* selected = lastSelectedEntity.Get()) OnEntitySelected(selected);
}

void Background::OnEntityModified() {
    IsDirty = true;
}

void Background::OnSaving() {
    if (engine::Canvas* menuCanvas = objectMenuCanvas.Get()) menuCanvas->SetEnabled(false);
    if (engine::Node* guide = importedImageGuide.Get()) guide->SetActive(false);
}

void Background::OnSaved() {
    engine::RawImage* photo = importedImage.Get();
    // Without a visible photo nothing is switched back on, the menu included.
    if (!photo || !photo->GetNode()->ActiveInHierarchy()) return;
    if (engine::Canvas* menuCanvas = objectMenuCanvas.Get()) menuCanvas->SetEnabled(true);
    if (engine::Node* guide = importedImageGuide.Get()) guide->SetActive(true);
}

// A handle can still lead to an entity whose node is being destroyed, hence the second check.
std::vector<Entity*> Background::Entities() const {
    std::vector<Entity*> out;
    for (const auto& handle : entities)
        if (Entity* entity = handle.Get(); entity && !entity->GetNode()->IsDestroying())
            out.push_back(entity);
    return out;
}

Entity* Background::LastSelectedEntity() const {
    return lastSelectedEntity.Get();
}

SelectedObjectMenu* Background::Menu() const {
    return selectedObjectMenu.Get();
}

// Entities added while isDragable was false may have no drag handler.
void Background::TellDeselected(Entity* entity) {
    if (DragHandler* handler = entity->GetNode()->GetComponent<DragHandler>())
        handler->OnDeselcted();
}

// A null result can go straight into AddObject, which returns null for it.
engine::Node* Background::CreateFromTemplate(const char* templateName, engine::Node* parent) {
    const nlohmann::json* layout = AssetLoader::GetEntity(templateName);
    if (!layout) {
        engine::Log::ErrorF("Background: no '{}' template", templateName);
        return nullptr;
    }
    return engine::LayoutLoader::Instantiate(*layout, parent, templateName);
}
