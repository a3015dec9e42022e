/*
 * Shows a saved character in a list widget and lets the user place, inspect, edit or delete it.
 * Awake builds one figure, which is reused for each record the widget is given. SetCharacter
 * updates the texts at once, while the costlier preview waits until LateUpdate finds the widget in
 * view and calls EnsurePreview. previewRecord and previewCurrent track what the figure holds, so
 * an equal record is not loaded twice.
 */
#include "editor_ui/CharacterSlot.h"

#include <string>

#include "app/MainScene.h"
#include "app/MessageBoxYesNo.h"
#include "character/Character.h"
#include "editor_ui/CharacterDetail.h"
#include "editor_ui/CharacterPreview.h"
#include "editor_ui/SlotPool.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "engine/services/Services.h"
#include "persistence/SaveData.h"
#include "platform/UIButton.h"
#include "scene/Background.h"
#include "scene/Entity.h"
#include "scene/EntityPresenceStep.h"
#include "scene/MainCanvas.h"
#include "scene/SceneStepTarget.h"

MIMBREL_REGISTER_COMPONENT(CharacterSlot)
MIMBREL_LAYOUT_FIELDS(CharacterSlot, "",
                      {{"characterHolder", Node},
                       {"characterName", Node},
                       {"description", Node},
                       {"addCharacter", Node},
                       {"deleteButton", Node},
                       {"detailButton", Node},
                       {"editButton", Node}})

void CharacterSlot::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    characterHolder = binder.FindNode(fields, "characterHolder");
    characterName = binder.Find<engine::Text>(fields, "characterName");
    description = binder.Find<engine::Text>(fields, "description");
    addCharacter = binder.Find<UIButton>(fields, "addCharacter");
    deleteButton = binder.Find<UIButton>(fields, "deleteButton");
    detailButton = binder.Find<UIButton>(fields, "detailButton");
    editButton = binder.Find<UIButton>(fields, "editButton");
}

void CharacterSlot::Awake() {
    character = CharacterPreview::Build(characterHolder.Get(), PreviewScale);
}

void CharacterSlot::Start() {
    if (addCharacter) addCharacter->onPointerClick = [this] { OnClickedAddCharacter(); };
    if (deleteButton) deleteButton->onPointerClick = [this] { OnClickedDelete(); };
    if (detailButton) detailButton->onPointerClick = [this] { OnClickedDetail(); };
    if (editButton) editButton->onPointerClick = [this] { OnClickedEdit(); };
}

void CharacterSlot::LateUpdate() {
    const bool inView = SlotPool::IsInView(*GetNode());
    if (inView) EnsurePreview();
    // If no figure could be built, previewCurrent stays false and the holder stays hidden.
    if (engine::Node* holder = characterHolder.Get()) holder->SetActive(inView && previewCurrent);
}

void CharacterSlot::SetCharacter(const SaveDataCharacter& record) {
    saveData = record;
    slotId = record.slotId;
    GetNode()->SetName("CharacterSlot_" + std::to_string(slotId));
    // The figure must exist as well as hold an equal record; otherwise the holder is hidden until
    // EnsurePreview has loaded this one.
    previewCurrent = previewRecord && *previewRecord == record && character.Get();
    if (engine::Node* holder = characterHolder.Get()) holder->SetActive(previewCurrent);
    if (engine::Text* text = characterName.Get()) text->SetText(record.name);
    if (engine::Text* text = description.Get()) text->SetText(record.description);
}

void CharacterSlot::EnsurePreview() {
    if (previewCurrent) return;
    Character* preview = character.Get();
    if (!preview) return;
    preview->Load(saveData);
    // This copy is what SetCharacter compares the next record with.
    previewRecord = saveData;
    previewCurrent = true;
}

void CharacterSlot::OnClickedAddCharacter() {
    MainCanvas* mainCanvas = MainCanvas::Studio();
    if (!mainCanvas) return;
    // A placed character is selected and then recorded as a step in the history of the studio's
    // background. Without a background there is no history, and the character is placed without a
    // step.
    if (Entity* entity = mainCanvas->AddCharacter(saveData)) {
        mainCanvas->OnEntitySelected(entity);
        if (Background* studio = mainCanvas->background.Get())
            studio->history.Record(std::make_unique<EntityPresenceStep>(
                SceneStepTarget(studio, mainCanvas), *entity, true));
    }
    // Reached even when AddCharacter returned null; only a missing studio leaves earlier.
    MainScene::OfferSpinWheelByChance(SpinWheelOpenType::PlaceCharacter);
}

void CharacterSlot::OnClickedDetail() {
    MainScene* mainScene = MainScene::Instance();
    if (CharacterDetail* detail = mainScene ? mainScene->GetPopup<CharacterDetail>() : nullptr)
        detail->Open(saveData);
}

void CharacterSlot::OnClickedEdit() {
    MainScene* mainScene = MainScene::Instance();
    // The record to edit is read back from the figure, so saveData must be loaded first. Otherwise
    // a widget that was bound again but not yet in view would hand over the earlier character.
    EnsurePreview();
    Character* preview = character.Get();
    if (!mainScene || !preview) return;
    SaveDataCharacter record = preview->GetSaveData();
    // The slot id comes from the widget, so the record matches the id passed beside it.
    record.slotId = slotId;
    mainScene->EditCharacter(slotId, &record);
}

void CharacterSlot::OnClickedDelete() {
    MainScene* mainScene = MainScene::Instance();
    MessageBoxYesNo* box = mainScene ? mainScene->GetPopup<MessageBoxYesNo>() : nullptr;
    // Without the popup the question cannot be asked, and nothing is deleted.
    if (!box) return;
    box->Open(
        engine::Services::Get().localization.GetPhrase(ConfirmDeleteKey),
        [this] {
            // Removed before onDeleted runs, so that a list refreshing from the store no longer
            // finds the record.
            if (SaveData* store = SaveData::Instance()) store->RemoveCharacterSlot(slotId);
            if (onDeleted) onDeleted();
        },
        nullptr);
}
