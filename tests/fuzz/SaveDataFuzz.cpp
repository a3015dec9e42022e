// Fuzz target: a damaged preference store, every key of the save data holding arbitrary text.
//
// The input is split at NUL bytes into one value per key, in the order of Keys below; a value
// that starts with '#' is stored as an integer (the remaining bytes hashed into one), others as
// text; missing values leave their key absent. After the load it checks what the save data
// promises for any store: the load runs to its end, every value stored in its valid form is the
// value in memory (currencies below 0 read as 0, the attendance values only beside a stored
// attendance date), and every set and the options read back to themselves from what they write.

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzGame.h"
#include "engine/core/Log.h"
#include "persistence/SaveData.h"
#include "persistence/SaveDataMigration.h"

namespace {

constexpr const char* Keys[] = {"LastAttendanceDate",
                                "LastFreeRandomBoxDate",
                                "LastStoreFreeCookieDate",
                                "AttendanceSetId",
                                "AttendanceIndex",
                                "Clover",
                                "Cookie",
                                "StarTicket",
                                "Option",
                                "AchievedMission",
                                "CompletedMissions",
                                "GradationHairs",
                                "NewObtainedItems",
                                "VariationColors",
                                "PurchasedItems",
                                "ViewedBoutiqueItems",
                                "ViewedItems"};

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

// The value stored under `key` before the load, when it was stored as text.
const std::string* StoredText(const std::map<std::string, engine::PrefStore::Value>& stored,
                              const char* key) {
    auto it = stored.find(key);
    return it == stored.end() ? nullptr : std::get_if<std::string>(&it->second);
}

// The same for an integer.
const int* StoredNumber(const std::map<std::string, engine::PrefStore::Value>& stored,
                        const char* key) {
    auto it = stored.find(key);
    return it == stored.end() ? nullptr : std::get_if<int>(&it->second);
}

// A stored options record read field by field: a field of its own kind is the loaded value, an
// absent one is false or 0.
void CheckOption(const std::string& text, const SaveDataOption& option) {
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (!parsed.is_object()) return;
    const std::pair<const char*, bool> flags[] = {
        {"push", option.push},
        {"sound", option.sound},
        {"tutorial", option.tutorial},
        {"shareTutorialCompleted", option.shareTutorialCompleted},
        {"scaleTutorialCompleted", option.scaleTutorialCompleted}};
    for (const auto& [name, value] : flags) {
        auto it = parsed.find(name);
        if (it == parsed.end())
            Check(!value);
        else if (it->is_boolean())
            Check(it->get<bool>() == value);
    }
    const std::pair<const char*, int32_t> numbers[] = {
        {"viewedStoryVersion", option.viewedStoryVersion},
        {"newItemVersion", option.newItemVersion},
        {"saveDataVersion", option.saveDataVersion},
        {"storeVersion", option.storeVersion},
        {"miniGameHighScore", option.miniGameHighScore},
        {"pictureScale", option.pictureScale}};
    // The load migrates a save of layout 0 to 5 up to the current layout.
    auto loaded = [](const char* name, int64_t stored) {
        const bool migrated = std::string_view(name) == "saveDataVersion" && stored >= 0 &&
                              stored < SaveDataMigration::CurrentVersion;
        return migrated ? SaveDataMigration::CurrentVersion : stored;
    };
    for (const auto& [name, value] : numbers) {
        auto it = parsed.find(name);
        if (it == parsed.end())
            Check(value == loaded(name, 0));
        else if (it->is_number_integer() && *it >= INT32_MIN && *it <= INT32_MAX)
            Check(loaded(name, it->get<int64_t>()) == value);
    }
}

void CheckSet(const IntSet& set) {
    auto back = IntSet::FromJsonText(set.ToJsonText());
    Check(back && back->Members() == set.Members());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::PrefStore& prefs = FuzzGame::Fresh("savedata");

    const std::string_view input(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    for (const char* key : Keys) {
        if (start > input.size()) break;
        size_t end = input.find('\0', start);
        if (end == std::string_view::npos) end = input.size();
        const std::string_view value = input.substr(start, end - start);
        if (!value.empty() && value[0] == '#') {
            uint32_t hash = 2166136261u;
            for (char c : value.substr(1)) hash = (hash ^ static_cast<uint8_t>(c)) * 16777619u;
            prefs.SetInt(key, static_cast<int>(hash));
        } else {
            prefs.SetString(key, value);
        }
        start = end + 1;
    }

    std::map<std::string, engine::PrefStore::Value> stored;
    for (const auto& entry : prefs.Entries()) stored.emplace(entry.key, entry.value);

    SaveData* saveData = SaveData::Instance();
    Check(saveData != nullptr);
    saveData->Load();
    Check(engine::Log::Contains("Load SaveData Completed!"));

    // The currencies never read below 0; other numbers are taken as stored.
    const struct {
        const char* key;
        int32_t value;
        int32_t least;
    } integers[] = {{"Cookie", saveData->Cookie.Value(), 0},
                    {"Clover", saveData->Clover.Value(), 0},
                    {"StarTicket", saveData->StarTicket.Value(), 0},
                    {"AchievedMission", saveData->AchievedMission, INT_MIN}};
    for (const auto& [key, value, least] : integers)
        if (const int* v = StoredNumber(stored, key)) Check(std::max(*v, least) == value);
    const bool dated = stored.contains("LastAttendanceDate");
    const std::pair<const char*, int32_t> attendance[] = {
        {"AttendanceSetId", saveData->AttendanceSetId.Value()},
        {"AttendanceIndex", saveData->AttendanceIndex.Value()}};
    for (const auto& [key, value] : attendance) {
        const int* v = StoredNumber(stored, key);
        Check(dated && v ? *v == value : value == 1);
    }
    const std::pair<const char*, const LocalDateTime*> dates[] = {
        {"LastAttendanceDate", &saveData->LastAttendanceDate},
        {"LastFreeRandomBoxDate", &saveData->LastFreeRandomBoxDate},
        {"LastStoreFreeCookieDate", &saveData->LastStoreFreeCookieDate}};
    for (const auto& [key, date] : dates) {
        const std::string* text = StoredText(stored, key);
        auto parsed = text ? LocalDateTime::Parse(*text) : std::nullopt;
        Check(parsed ? *parsed == *date : date->IsZero());
    }
    const std::pair<const char*, const IntSet*> sets[] = {
        {"CompletedMissions", &saveData->CompletedMissions},
        {"GradationHairs", &saveData->GradationHairs},
        {"NewObtainedItems", &saveData->NewObtainedItems},
        {"VariationColors", &saveData->VariationColors},
        {"PurchasedItems", &saveData->PurchasedItems},
        {"ViewedBoutiqueItems", &saveData->ViewedBoutiqueItems},
        {"ViewedItems", &saveData->ViewedItems}};
    for (const auto& [key, set] : sets) {
        const std::string* text = StoredText(stored, key);
        auto parsed = text && *text != "{}" ? IntSet::FromJsonText(*text) : std::nullopt;
        if (parsed) Check(parsed->Members() == set->Members());
    }
    if (const std::string* text = StoredText(stored, "Option"); text && *text != "{}")
        CheckOption(*text, saveData->option);
    for (const IntSet* set :
         {&saveData->CompletedMissions, &saveData->GradationHairs, &saveData->NewObtainedItems,
          &saveData->VariationColors, &saveData->PurchasedItems, &saveData->ViewedBoutiqueItems,
          &saveData->ViewedItems})
        CheckSet(*set);
    std::vector<std::string> unreadable;
    Check(SaveDataOption::FromJson(nlohmann::json::parse(saveData->option.ToJson().dump()),
                                   SaveDataOption{}, unreadable) == saveData->option &&
          unreadable.empty());
    for (const LocalDateTime* date :
         {&saveData->LastAttendanceDate, &saveData->LastFreeRandomBoxDate,
          &saveData->LastStoreFreeCookieDate}) {
        auto back = LocalDateTime::Parse(date->ToText());
        Check(back && *back == *date);
    }

    // The operations keep working on whatever was loaded.
    saveData->ViewedNewObtainedItem(static_cast<int32_t>(size));
    saveData->ObtainVariationColor(100000001 + static_cast<int32_t>(size), 1);
    saveData->Update();
    return 0;
}
