// Fuzz target: slot records and the studio's placed-characters file.
//
// The input is split at NUL bytes into the stored texts of "CharacterSlotIndices", "Character_1",
// "Character_2", "BackgroundSlotIndices", "Background_1", "NpcFriendship_1" and the bytes of
// "Entities.gd" (missing parts leave the key or file absent). It checks that every record and the
// file read back to themselves from what they write, that the load runs to its end, that a new
// slot never takes an id in use, and that a stored record that does not parse is kept as it was.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameStatics.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/services/Services.h"
#include "persistence/PlacedObjectsFile.h"
#include "persistence/SaveData.h"

namespace {

constexpr const char* Keys[] = {"CharacterSlotIndices",  "Character_1",  "Character_2",
                                "BackgroundSlotIndices", "Background_1", "NpcFriendship_1"};

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

// A record read from `text` writes JSON that reads back to the same record (after the first
// write, which brings rotations into 0 to below 360).
template <typename Record>
void CheckRoundTrip(std::string_view text) {
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded()) return;
    auto record = Record::FromJson(parsed);
    if (!record) return;
    auto once = Record::FromJson(nlohmann::json::parse(record->ToJson().dump()));
    Check(once.has_value());
    auto twice = Record::FromJson(nlohmann::json::parse(once->ToJson().dump()));
    Check(twice && once->ToJson().dump() == twice->ToJson().dump());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path folder = [] {
        engine::Log::SetConsole(false);
        auto dir = std::filesystem::temp_directory_path() /
                   ("mimbrel-slots-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        engine::Services::Get().folders.SetDataDir(dir);
        return dir;
    }();

    std::vector<std::string_view> parts;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    for (size_t start = 0; start <= input.size() && parts.size() <= std::size(Keys);) {
        size_t end = parts.size() == std::size(Keys) ? input.size() : input.find('\0', start);
        if (end == std::string_view::npos) end = input.size();
        parts.push_back(input.substr(start, end - start));
        start = end + 1;
    }

    CheckRoundTrip<SaveData::SlotIndices>(parts.size() > 0 ? parts[0] : "");
    CheckRoundTrip<SaveData::Character>(parts.size() > 1 ? parts[1] : "");
    CheckRoundTrip<SaveData::Background>(parts.size() > 4 ? parts[4] : "");
    CheckRoundTrip<SaveData::NpcFriendship>(parts.size() > 5 ? parts[5] : "");
    if (parts.size() > std::size(Keys)) {
        if (auto entities = PlacedObjectsFile::Decode(parts.back())) {
            const std::string bytes = PlacedObjectsFile::Encode(*entities);
            auto again = PlacedObjectsFile::Decode(bytes);
            Check(again && PlacedObjectsFile::Encode(*again) == bytes);
        }
    }

    engine::World::Reset();
    GameStatics::ResetAll();
    engine::Log::Clear();
    engine::PrefStore& prefs = engine::Services::Get().Prefs();
    prefs.DeleteAll();
    std::map<std::string, std::string> stored;
    for (size_t i = 0; i < std::size(Keys) && i < parts.size(); ++i) {
        prefs.SetString(Keys[i], parts[i]);
        stored[Keys[i]] = std::string(parts[i]);
    }
    const auto file = folder / PlacedObjectsFile::FileName;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
        if (entry.path().filename().string().starts_with("Entities.gd"))
            std::filesystem::remove(entry.path(), ignored);
    if (parts.size() > std::size(Keys)) {
        std::ofstream out(file, std::ios::binary);
        out.write(parts.back().data(), static_cast<std::streamsize>(parts.back().size()));
    }

    SaveData* saveData = SaveData::Instance();
    Check(saveData != nullptr);
    saveData->Load();
    Check(engine::Log::Contains("Load SaveData Completed!"));
    Check(saveData->characters.size() <= 2 && saveData->backgrounds.size() <= 1);

    const int32_t added = saveData->SaveCharacterSlot(SaveData::Character{}).slotId;
    for (const auto& [key, text] : stored) {
        if (key.starts_with("Character_")) Check(key != "Character_" + std::to_string(added));
        // Only the slot records themselves: the save above rewrites the slot lists.
        if (!key.starts_with("Character_") && !key.starts_with("Background_")) continue;
        const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
        const bool readable =
            !parsed.is_discarded() &&
            (key.starts_with("Character_") ? SaveData::Character::FromJson(parsed).has_value()
                                           : SaveData::Background::FromJson(parsed).has_value());
        if (!readable) Check(prefs.GetString(key) == text);
    }
    saveData->GetNpcFriendshipData(1);
    return 0;
}
