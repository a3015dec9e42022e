// Fuzz target: arbitrary bytes typed into a text field, then saved in every record that keeps
// typed text.
//
// The first byte sets the field's character limit (0: none) and its line type; the rest is split
// at NUL bytes into pieces typed one per frame (a piece starting with 0x01 is set as the whole
// text instead, and one of a single 0x02 is a backspace). It checks that the field only ever
// holds well-formed UTF-8 within its limit, that saving the text as a character's name and note
// and as a text box's text never throws, and that the stored records read back.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/GameStatics.h"
#include "engine/core/Log.h"
#include "engine/core/Utf8Text.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/services/Services.h"
#include "engine/widgets/InputField.h"
#include "persistence/PlacedObjectsFile.h"
#include "persistence/SaveData.h"

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

void Frame() {
    engine::Time::BeginFrame(1.0f / 60);
    engine::Input::BeginFrame();
    engine::World::Instance().RunUpdate();
    engine::World::Instance().RunLateUpdate();
    engine::World::Instance().RunEndOfFrame();
}

// The field holds well-formed UTF-8 of at most `limit` characters (0: any number).
void CheckField(const engine::InputField& field, int limit) {
    Check(engine::Utf8Text::IsValid(field.GetText()));
    Check(limit == 0 || engine::Utf8Text::CharacterCount(field.GetText()) <= size_t(limit));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool prepared = [] {
        engine::Log::SetConsole(false);
        // A memory-backed folder where there is one: every save flushes the store.
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        engine::Services::Get().folders.SetDataDir(
            base / ("mimbrel-text-fuzz-" + std::to_string(getpid())));
        return true;
    }();
    (void)prepared;
    if (size == 0) return 0;

    engine::World::Reset();
    engine::Input::Reset();
    engine::EventSystem::Reset();
    GameStatics::ResetAll();
    engine::Log::Clear();
    engine::Services::Get().Prefs().DeleteAll();

    const int limit = data[0] % 24;
    engine::Node* node = engine::Node::Create("Field");
    auto* field = node->AddComponent<engine::InputField>();
    field->SetLineType(data[0] & 0x80 ? engine::InputField::LineType::MultiLineNewline
                                      : engine::InputField::LineType::SingleLine);
    field->SetCharacterLimit(limit);
    field->ActivateInputField();

    const std::string_view input(reinterpret_cast<const char*>(data + 1), size - 1);
    for (size_t start = 0; start <= input.size();) {
        size_t end = input.find('\0', start);
        if (end == std::string_view::npos) end = input.size();
        const std::string piece(input.substr(start, end - start));
        start = end + 1;
        if (piece.starts_with('\x01')) {
            field->SetText(piece.substr(1));
        } else if (piece == "\x02") {
            engine::Input::InjectKey(true, engine::KeyCode::Backspace);
            engine::Input::InjectKey(false, engine::KeyCode::Backspace);
            Frame();
        } else {
            if (!field->IsFocused()) field->ActivateInputField();
            engine::Input::InjectText(piece);
            Frame();
        }
        CheckField(*field, limit);
    }

    // The raw bytes as well as the field's text go into the records: the save is the last guard.
    SaveData* saveData = SaveData::Instance();
    saveData->Load();
    for (const std::string& text : {field->GetText(), std::string(input)}) {
        SaveData::Character character = saveData->SaveCharacterSlot({});
        character.name = text;
        character.description = text;
        const int32_t slotId = saveData->SaveCharacterSlot(character).slotId;
        SaveData::Background background;
        SaveData::Entity box;
        box.text = text;
        background.entities.push_back(box);
        const int32_t backgroundId = saveData->SaveBackgroundSlot(background).slotId;
        saveData->SavePlacedObjects({box});

        // The next run on the same data.
        engine::World::Reset();
        GameStatics::ResetAll();
        saveData = SaveData::Instance();
        saveData->Load();
        bool characterFound = false;
        for (const auto& c : saveData->characters)
            characterFound = characterFound || c.slotId == slotId;
        Check(characterFound);
        Check(saveData->GetBackgroundSaveData(backgroundId).has_value());
        Check(saveData->mainStudio.entities.size() == 1);
        Check(engine::Utf8Text::IsValid(saveData->mainStudio.entities[0].text));
    }
    engine::World::Reset();
    GameStatics::ResetAll();
    return 0;
}
