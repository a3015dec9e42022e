/*
 * Edits a saved character's name and note in a popup and writes them back when it closes.
 * InitializeSelf builds one preview figure; Open loads the record into it and remembers the slot
 * id. OnClosed puts the edited texts on the figure and saves the record it returns, so the preview
 * is the working copy as well as the picture, and without it nothing is saved.
 */
#include "editor_ui/CharacterDetail.h"

#include "character/Character.h"
#include "editor_ui/CharacterPreview.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/scene/Node.h"
#include "engine/widgets/InputField.h"
#include "persistence/SaveData.h"
#include "persistence/SaveEvents.h"
#include "platform/UIButton.h"

MIMBREL_REGISTER_COMPONENT(CharacterDetail)
MIMBREL_LAYOUT_FIELDS(CharacterDetail, "",
                      {{"characterHolder", Node},
                       {"characterName", Node},
                       {"description", Node},
                       {"closeButton", Node}})

void CharacterDetail::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    characterHolder = binder.FindNode(fields, "characterHolder");
    characterName = binder.Find<engine::InputField>(fields, "characterName");
    description = binder.Find<engine::InputField>(fields, "description");
    closeButton = binder.Find<UIButton>(fields, "closeButton");
}

void CharacterDetail::InitializeSelf() {
    if (closeButton) closeButton->onPointerClick = [this] { Close(); };
    character = CharacterPreview::Build(characterHolder.Get(), PreviewScale);
}

void CharacterDetail::Open(const SaveDataCharacter& saveData) {
    Popup<CharacterDetail>::Open();
    if (Character* preview = character.Get()) preview->Load(saveData);
    slotId = saveData.slotId;
    if (engine::InputField* field = characterName.Get()) field->SetTextWithoutNotify(saveData.name);
    if (engine::InputField* field = description.Get())
        field->SetTextWithoutNotify(saveData.description);
}

void CharacterDetail::OnClosed() {
    Popup<CharacterDetail>::OnClosed();
    Character* preview = character.Get();
    SaveData* saveData = SaveData::Instance();
    if (preview && saveData) {
        // A missing input field counts as an empty text.
        preview->SetDescription(characterName.Get() ? characterName->GetText() : "",
                                description.Get() ? description->GetText() : "");
        SaveDataCharacter record = preview->GetSaveData();
        // The id kept by Open decides where the record goes: opened for slot 4, it is saved to
        // slot 4 whatever id the preview's record carries.
        record.slotId = slotId;
        saveData->SaveCharacterSlot(record);
        // Published after the save, so that a listener reading the save data finds the new name
        // and note.
        SaveEvents::SlotListChanged.Publish({SlotKind::Character, slotId});
    }
}
