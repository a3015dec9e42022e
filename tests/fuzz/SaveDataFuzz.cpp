// Fuzz target: a damaged preference store, every key of the save data holding arbitrary text.
//
// The input is split at NUL bytes into one value per key, in the order of Keys below; a value
// that starts with '#' is stored as an integer (the remaining bytes hashed into one), others as
// text; missing values leave their key absent. After the load it checks what the save data
// promises for any store: the load runs to its end, the currencies in memory are the ones in
// the store, and every set and the options read back to themselves from what they write.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "app/GameStatics.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/services/Services.h"
#include "persistence/SaveData.h"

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

void CheckSet(const IntSet& set) {
    auto back = IntSet::FromJsonText(set.ToJsonText());
    Check(back && back->Members() == set.Members());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool prepared = [] {
        engine::Log::SetConsole(false);
        const auto folder = std::filesystem::temp_directory_path() /
                            ("mimbrel-savedata-fuzz-" + std::to_string(getpid()));
        engine::Services::Get().folders.SetDataDir(folder);
        return true;
    }();
    (void)prepared;

    engine::World::Reset();
    GameStatics::ResetAll();
    engine::Log::Clear();
    engine::PrefStore& prefs = engine::Services::Get().Prefs();
    prefs.DeleteAll();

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

    SaveData* saveData = SaveData::Instance();
    Check(saveData != nullptr);
    saveData->Load();
    Check(engine::Log::Contains("Load SaveData Completed!"));

    Check(prefs.GetInt("Cookie", -1) == saveData->Cookie.Value());
    Check(prefs.GetInt("Clover", -1) == saveData->Clover.Value());
    Check(prefs.GetInt("StarTicket", -1) == saveData->StarTicket.Value());
    Check(prefs.GetInt("AttendanceSetId", -1) == saveData->AttendanceSetId.Value());
    Check(prefs.GetInt("AttendanceIndex", -1) == saveData->AttendanceIndex.Value());
    for (const IntSet* set :
         {&saveData->CompletedMissions, &saveData->GradationHairs, &saveData->NewObtainedItems,
          &saveData->VariationColors, &saveData->PurchasedItems, &saveData->ViewedBoutiqueItems,
          &saveData->ViewedItems})
        CheckSet(*set);
    auto option = SaveDataOption::FromJson(nlohmann::json::parse(saveData->option.ToJson().dump()));
    Check(option && *option == saveData->option);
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
