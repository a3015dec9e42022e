// Loading a large save: a store of 1000 saved characters and 500 saved backgrounds of 20 placed
// items each, opened and read through SaveData::Load, against a bare loop that opens the same
// SQLite file, reads the same keys one by one and parses each value with the same JSON library.
// Both sides run alternately in one process and start from a closed store.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameStatics.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/services/Services.h"
#include "persistence/SaveData.h"

namespace {

constexpr int CharacterCount = 1000;
constexpr int BackgroundCount = 500;
constexpr int EntitiesPerBackground = 20;

// A fresh data folder for the run, removed at exit.
struct BenchFolder {
    BenchFolder() {
        // mkdtemp replaces the six X characters in place, so it needs a writable string; when it
        // fails, the path is left empty.
        std::string pattern = std::filesystem::temp_directory_path() / "mimbrel-bench-XXXXXX";
        path = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~BenchFolder() {
        // The error_code overload reports a failed removal through its argument, since a
        // filesystem exception leaving a destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

// The folder is made on the first call and removed after main returns, which is why main closes
// the store first.
BenchFolder& Folder() {
    static BenchFolder folder;
    return folder;
}

// Fills the store through the save operations the game uses, then closes it.
void WriteStore() {
    engine::Log::SetConsole(false);
    // The data folder has to be set before Load, so that the store is opened in the temporary
    // folder.
    engine::Services::Get().folders.SetDataDir(Folder().path);
    engine::World::Reset();
    GameStatics::ResetAll();
    SaveData* saveData = SaveData::Instance();
    saveData->Load();
    for (int i = 0; i < CharacterCount; ++i) {
        SaveData::Character c;
        c.bodyColor = {0.9f, 0.8f, 0.7f, 1};
        c.hairColor = {0.2f, 0.1f, 0.05f, 1};
        c.subHairColor = c.hairColor;
        // The seventh part id runs from 700010 to 700059 and then repeats, so character 50 holds
        // the same parts as character 0.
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
            // Item 0 sits at (-400, 0) without rotation, item 19 at (-148.25, 142.5) turned by 285
            // degrees. Items with an odd k get a negative x scale, and k = 0, 5, 10 and 15 carry
            // text.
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
    // Closing here lets the first measured side start from a file that this process no longer
    // holds open.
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

// Both medians stay 0 when the benchmark is filtered out or skipped, and main then prints no
// ratio.
double gameMedian = 0;
double bareMedian = 0;

void BM_GameLoadOverBareAlternating(benchmark::State& state) {
    // The static initialiser fills the store once, even if the library enters this function again
    // for repetitions.
    static const bool written = (WriteStore(), true);
    (void)written;
    constexpr size_t Expected = CharacterCount + BackgroundCount;
    // Both sides must return 1500 records before anything is timed. These two loads also serve as
    // an unmeasured warm-up.
    if (GameLoad() != Expected || BareLoad() != Expected) {
        state.SkipWithError("the store does not hold every record");
        return;
    }
    std::vector<double> game, bare;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        // The side that goes first changes with each sample: with one sample stored, gameFirst is
        // false, so side 0 runs the bare loop and side 1 the game. Over 30 iterations each side
        // leads 15 times.
        const bool gameFirst = game.size() % 2 == 0;
        double times[2];
        for (int side = 0; side < 2; ++side) {
            const bool runGame = (side == 0) == gameFirst;
            auto t0 = Clock::now();
            benchmark::DoNotOptimize(runGame ? GameLoad() : BareLoad());
            // Slot 0 is always the game's time and slot 1 the bare time, whichever ran first.
            times[runGame ? 0 : 1] = std::chrono::duration<double>(Clock::now() - t0).count();
        }
        game.push_back(times[0]);
        bare.push_back(times[1]);
    }
    auto median = [](std::vector<double>& v) {
        // nth_element only puts the middle element in place and reorders the rest. With 30 samples
        // it picks index 15, the upper of the two middle values.
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    };
    gameMedian = median(game);
    bareMedian = median(bare);
    state.counters["game_ms"] = gameMedian * 1000;
    state.counters["bare_ms"] = bareMedian * 1000;
    state.counters["ratio"] = gameMedian / bareMedian;
}

BENCHMARK(BM_GameLoadOverBareAlternating)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    engine::World::Reset();
    GameStatics::ResetAll();
    // The store is closed while its folder still exists; the folder goes with the static object
    // after main returns.
    engine::Services::Get().ClosePrefs();
    if (gameMedian > 0 && bareMedian > 0) {
        // A ratio of exactly 1.5 still counts as ok. The verdict is only printed and does not
        // change the exit status.
        const double ratio = gameMedian / bareMedian;
        std::printf(
            "SaveData.Load of %d characters and %d backgrounds / bare SQLite + JSON loop "
            "(medians, alternating): ratio %.2f (target ≤ 1.5): %s\n",
            CharacterCount, BackgroundCount, ratio, ratio <= 1.5 ? "ok" : "over");
    }
    benchmark::Shutdown();
    return 0;
}
