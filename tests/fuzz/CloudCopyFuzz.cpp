// Fuzz target: a cloud copy whose variables hold anything, restored over a save.
//
// The input is split at NUL bytes into one value per variable, in the order of Keys below; a
// value that starts with '#' is stored as a number (the remaining bytes hashed into one), '?' as
// true or false, others as text; missing values leave their variable absent. The copy is read
// as a restore reads it. A copy that does not parse changes nothing; one that parses is applied
// whole: the save and its store show the copy's values, nothing is left unflushed, and a copy
// captured from the restored save reads back.

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "FuzzGame.h"
#include "cloud/CloudCopy.h"
#include "persistence/SaveData.h"

namespace {

constexpr const char* Keys[] = {"Cookie",
                                "Clover",
                                "StarTicket",
                                "LastAttendanceDate",
                                "AttendanceIndex",
                                "Option",
                                "PurchasedItems",
                                "VariationColors",
                                "NewObtainedItems",
                                "CharacterSlotIndices",
                                "Character_1",
                                "Character_2",
                                "BackgroundSlotIndices",
                                "Background_1",
                                "MainStudio",
                                "NpcFriendship_1",
                                "IsSaved",
                                "Character_0",
                                "Unknown"};

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::PrefStore& prefs = FuzzGame::Fresh("cloud");
    prefs.SetInt("Cookie", 123);
    prefs.SetString("CharacterSlotIndices", "{\"lastSlotId\":10,\"indices\":[9]}");
    prefs.SetString("Character_9", "{\"slotId\":9,\"name\":\"Local\"}");
    prefs.Flush();
    SaveData* saveData = SaveData::Instance();
    saveData->Load();
    const nlohmann::json before = prefs.ToJson();

    nlohmann::json variables = nlohmann::json::object();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    for (const char* key : Keys) {
        if (start > input.size()) break;
        size_t end = input.find('\0', start);
        if (end == std::string_view::npos) end = input.size();
        const std::string_view value = input.substr(start, end - start);
        if (!value.empty() && value[0] == '#') {
            // Wrapped in unsigned arithmetic: a long value would overflow a signed product.
            uint64_t wrapped = 1469598103;
            for (char c : value.substr(1)) wrapped = wrapped * 31 + static_cast<uint8_t>(c);
            const auto hash = static_cast<int64_t>(wrapped);
            variables[key] = hash % 4 == 0 ? hash : hash % 100000;
        } else if (!value.empty() && value[0] == '?') {
            variables[key] = value.size() % 2 == 0;
        } else {
            variables[key] = std::string(value);
        }
        start = end + 1;
    }
    const std::string text =
        nlohmann::json{{"format", CloudDocument::Format}, {"variables", variables}}.dump(
            -1, ' ', false, nlohmann::json::error_handler_t::replace);

    std::string error;
    std::optional<CloudDocument> document = CloudDocument::Parse(text, error);
    std::optional<CloudCopy> copy;
    if (document) copy = CloudCopy::Parse(*document, error);
    if (!copy) {
        Check(prefs.ToJson() == before);
        return 0;
    }
    copy->Apply(*saveData);
    Check(!prefs.HasStagedWrites());
    Check(saveData->Cookie.Value() == copy->cookie);
    Check(prefs.GetInt("Cookie", -1) == copy->cookie);
    Check(saveData->characters.size() == copy->characters.size());
    for (const SaveData::Character& character : saveData->characters)
        Check(prefs.HasKey("Character_" + std::to_string(character.slotId)));
    Check(!prefs.HasKey("Character_9") || !copy->characters.empty() ||
          saveData->characters.empty());
    const std::optional<CloudDocument> again =
        CloudDocument::Parse(CloudCopy::Capture(*saveData).ToText(), error);
    Check(again.has_value());
    Check(CloudCopy::Parse(*again, error).has_value());
    return 0;
}
