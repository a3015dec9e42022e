// Loading a large save: a store of 1000 saved characters and 500 saved backgrounds of 20 placed
// items each, opened and read through SaveData::Load, against a bare loop that opens the same
// SQLite file, reads the same keys one by one and parses each value with the same JSON library.
// Both sides run alternately in one process and start from a closed store. Target: the game's
// load <= 1.5 x the bare loop (medians).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameStatics.h"
#include "bench/support/BenchFolder.h"
#include "bench/support/Comparison.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/services/Services.h"
#include "persistence/SaveData.h"

namespace {

constexpr int CharacterCount = 1000;
constexpr int BackgroundCount = 500;
constexpr int EntitiesPerBackground = 20;

bench::BenchFolder& Folder() {
    static bench::BenchFolder folder;
    return folder;
}

// Fills the store through the save operations the game uses, then closes it.
void WriteStore() {
    engine::Log::SetConsole(false);
    engine::Services::Get().folders.SetDataDir(Folder().Path());
    engine::World::Reset();
    GameStatics::ResetAll();
    SaveData* saveData = SaveData::Instance();
    saveData->Load();
    for (int i = 0; i < CharacterCount; ++i) {
        SaveData::Character c;
        c.bodyColor = {0.9f, 0.8f, 0.7f, 1};
        c.hairColor = {0.2f, 0.1f, 0.05f, 1};
        c.subHairColor = c.hairColor;
        c.partIds = {100010, 200010, 300010, 400010, 500010, 600010, 700010 + i % 50, 900010};
        c.colorIds = {100700010, 200900010};
        saveData->SaveCharacterSlot(c);
    }
    for (int i = 0; i < BackgroundCount; ++i) {
        SaveData::Background b;
        b.backgroundImageId = 4100 + i % 15;
        for (int k = 0; k < EntitiesPerBackground; ++k) {
            SaveData::Entity e;
            e.typeId = 200006700 + k;
            e.positionX = 13.25f * k - 400;
            e.positionY = 7.5f * k;
            e.rotateAngle = 15.0f * k;
            e.scaleX = k % 2 ? -1.25f : 1.25f;
            e.color = SerializableColor(engine::Color{0.3f, 0.6f, 0.9f, 1});
            if (k % 5 == 0) e.text = "Text box " + std::to_string(k);
            b.entities.push_back(e);
        }
        saveData->SaveBackgroundSlot(b);
    }
    engine::World::Reset();
    GameStatics::ResetAll();
    engine::Services::Get().ClosePrefs();
}

// The game's side: open the store and run the whole load. Returns the records loaded.
size_t GameLoad() {
    // The resets and the close are part of the function, so their cost counts in the game's time.
    // The SaveData pointer is fetched after them, not kept from an earlier load.
    engine::World::Reset();
    GameStatics::ResetAll();
    engine::Services::Get().ClosePrefs();
    SaveData* saveData = SaveData::Instance();
    saveData->Load();
    return saveData->characters.size() + saveData->backgrounds.size();
}

// The bare side: the same keys read with SQLite and parsed with nlohmann::json.
size_t BareLoad() {
    sqlite3* db = nullptr;
    const auto file = engine::Services::Get().folders.DataDir() / engine::Services::PrefsFileName;
    // The bare side uses its own read-only connection, and opening and closing it is timed too.
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &select, nullptr);
    // Returns the parsed value of one key, or a null value when there is no such row.
    // SQLITE_STATIC makes SQLite use the key's bytes without copying them, so the string must
    // outlive the step; each call binds a new key before stepping again.
    const auto read = [&](const std::string& key) {
        sqlite3_bind_text(select, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        nlohmann::json value;
        if (sqlite3_step(select) == SQLITE_ROW) {
            // The text pointer is valid only until the statement is reset, so parsing comes first.
            // With exceptions turned off, malformed text gives a discarded value instead of a
            // throw.
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
            value =
                nlohmann::json::parse(text, text + sqlite3_column_bytes(select, 0), nullptr, false);
        }
        sqlite3_reset(select);
        return value;
    };
    size_t records = 0;
    for (const char* kind : {"Background", "Character"}) {
        const nlohmann::json index = read(std::string(kind) + "SlotIndices");
        for (const auto& id : index["indices"]) {
            // dump turns the numeric id into text, so id 7 of the characters is read from the key
            // Character_7.
            const nlohmann::json record = read(std::string(kind) + "_" + id.dump());
            // Adds 1 for an object and 0 for a null or discarded value, so a lost or unreadable
            // record shows up as a lower total.
            records += record.is_object();
        }
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
    return records;
}

}  // namespace

int main() {
    WriteStore();
    constexpr size_t Expected = CharacterCount + BackgroundCount;
    if (GameLoad() != Expected || BareLoad() != Expected) {
        std::fprintf(stderr, "the store does not hold every record\n");
        return 1;
    }
    std::printf("SlotLoadBench: %d characters and %d backgrounds of %d placed items\n",
                CharacterCount, BackgroundCount, EntitiesPerBackground);
    bench::Comparison comparison("SaveData::Load", "SQLite reads of the same keys + nlohmann::json",
                                 1.5);
    size_t loaded = 0;
    comparison.Run(
        31, [&] { loaded += GameLoad(); }, [&] { loaded += BareLoad(); });
    benchmark::DoNotOptimize(loaded);
    engine::World::Reset();
    GameStatics::ResetAll();
    engine::Services::Get().ClosePrefs();
    return comparison.Report() ? 0 : 1;
}
