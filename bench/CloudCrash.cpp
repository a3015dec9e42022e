// Crash trials for a cloud restore and for the migration of an old save: a child process runs one
// operation after another on the real save data and reports each finished operation's number
// through a pipe; it is killed with SIGKILL at a random moment, and the reopened store must show
// the last reported operation or the one after it, each wholly old or wholly new: never a restore
// that mixes two copies, or a migration step that is half done.
//
//   CloudCrash [--trials N] [--seed S] [--loop restore|migration] [--max-ops F] [--max-delay-us U]
#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "bench/support/Comparison.h"
#include "bench/support/KilledChild.h"
#include "cloud/CloudCopy.h"
#include "data/MigrationData.h"
#include "engine/core/Log.h"
#include "engine/services/PrefStore.h"
#include "engine/services/Services.h"
#include "persistence/PlacedObjectsFile.h"
#include "persistence/SaveBatch.h"
#include "persistence/SaveData.h"

namespace {

// The store key in which the migration loop counts its seeded saves.
constexpr const char* DoneKey = "CloudCrashDone";

// One kind of operation under test.
struct Loop {
    const char* name;
    // Runs operation `n` (1, 2, ...) whole, with the flushes it makes in the app.
    std::function<void(SaveData& saveData, int n)> step;
    // The number of the last operation the store holds.
    std::function<int(engine::PrefStore& store)> done;
    // Checks the reopened store holding operation `done`; returns a fault or "".
    std::function<std::string(engine::PrefStore& store, int done)> verify;
};

// A cloud copy that stands for operation `n`: every kind of variable says `n`.
CloudDocument CopyOf(int n) {
    const std::string id = std::to_string(n);
    CloudDocument document;
    document.Set("Cookie", n);
    document.Set("Clover", n);
    document.Set("Option", "{'saveDataVersion':6}");
    document.Set("PurchasedItems", "[" + id + "]");
    document.Set("CharacterSlotIndices",
                 "{'lastSlotId':" + std::to_string(n + 1) + ",'indices':[" + id + "]}");
    document.Set("Character_" + id, "{'slotId':" + id + ",'name':'" + id + "'}");
    std::string entities;
    for (int i = 0; i < n % 4; ++i)
        entities += (i ? "," : "") + std::string("{'typeId':") + id + "}";
    document.Set("MainStudio", "{'selectedBackgroundSlotId':0,'entities':[" + entities + "]}");
    return document;
}

// The placed characters that operation `done` left: the staged copy when there is one, else
// the file; a fault when they are not those of `done`.
std::string VerifyPlaced(engine::PrefStore& store, int done) {
    std::vector<SaveDataEntity> placed;
    if (store.HasKey(SaveData::PendingPlacedObjectsKey)) {
        const nlohmann::json staged = nlohmann::json::parse(
            store.GetString(SaveData::PendingPlacedObjectsKey), nullptr, false);
        if (!staged.is_array()) return "the staged placed characters do not parse";
        for (const auto& entity : staged) placed.push_back(*SaveDataEntity::FromJson(entity));
    } else {
        std::string reason;
        const auto path = store.File().parent_path() / PlacedObjectsFile::FileName;
        if (PlacedObjectsFile::Read(path, placed, reason) == PlacedObjectsFile::ReadResult::Damaged)
            return "Entities.gd is damaged: " + reason;
    }
    if (static_cast<int>(placed.size()) != done % 4)
        return std::to_string(placed.size()) + " placed characters after restore " +
               std::to_string(done);
    for (const SaveDataEntity& entity : placed)
        if (entity.typeId != done) return "a placed character of another restore";
    return "";
}

std::string VerifyRestore(engine::PrefStore& store, int done) {
    const std::string id = std::to_string(done);
    if (store.GetInt("Clover", -1) != done) return "clovers of another restore";
    if (store.GetString("PurchasedItems") != "[" + id + "]") return "items of another restore";
    if (store.GetString("CharacterSlotIndices") !=
        "{\"lastSlotId\":" + std::to_string(done + 1) + ",\"indices\":[" + id + "]}")
        return "a slot index of another restore";
    if (done > 0 &&
        store.GetString("Character_" + id).find("\"name\":\"" + id + "\"") == std::string::npos)
        return "the restored character is missing";
    return VerifyPlaced(store, done);
}

// An old save, seeded with its marker in one flush, then loaded (and so migrated) as a start
// loads it.
void SeedAndLoad(SaveData& saveData, int n) {
    engine::PrefStore& store = engine::Services::Get().Prefs();
    {
        SaveBatch seed;
        store.SetString("Option", "{\"saveDataVersion\":0}");
        store.SetString("PurchasedItems", "[800151]");
        store.SetString("VariationColors", "[]");
        store.SetString("CharacterSlotIndices", "{\"lastSlotId\":2,\"indices\":[1]}");
        store.SetString("Character_1", "{\"slotId\":1,\"partIds\":[800011],\"colorIds\":[]}");
        store.SetInt(DoneKey, n);
        store.Flush();
    }
    saveData.Load();
}

std::string VerifyMigration(engine::PrefStore& store, int done) {
    if (done == 0) return "";
    const nlohmann::json option = nlohmann::json::parse(store.GetString("Option"), nullptr, false);
    const nlohmann::json character =
        nlohmann::json::parse(store.GetString("Character_1"), nullptr, false);
    if (!option.is_object() || !character.is_object()) return "a record does not parse";
    const int version = option.value("saveDataVersion", -1);
    const bool migrated = version >= 1;
    if (version < 0 || version > 6) return "version " + std::to_string(version);
    const std::string items = store.GetString("PurchasedItems");
    const std::string colors = store.GetString("VariationColors");
    const nlohmann::json partIds = character["partIds"];
    const nlohmann::json colorIds = character["colorIds"];
    const bool old = items == "[800151]" && colors == "[]" && partIds == nlohmann::json{800011} &&
                     colorIds == nlohmann::json::array();
    const bool renewed = items == "[800150]" && colors == "[200800150]" &&
                         partIds == nlohmann::json{800010} && colorIds == nlohmann::json{200800010};
    if (migrated ? !renewed : !old)
        return "version " + std::to_string(version) + " with " + items + " " + colors + " " +
               character.dump();
    return "";
}

const std::vector<Loop>& Loops() {
    static const std::vector<Loop> loops = {
        {"restore",
         [](SaveData& saveData, int n) {
             std::string error;
             CloudCopy::Parse(CopyOf(n), error)->Apply(saveData);
         },
         [](engine::PrefStore& store) { return store.GetInt("Cookie"); }, VerifyRestore},
        {"migration", SeedAndLoad, [](engine::PrefStore& store) { return store.GetInt(DoneKey); },
         VerifyMigration},
    };
    return loops;
}

// The child: loads the save data from the store and runs operations until killed.
[[noreturn]] void RunUntilKilled(const Loop& loop, const std::filesystem::path& folder,
                                 int reportFd) {
    engine::Log::SetConsole(false);
    engine::Services::Get().folders.SetDataDir(folder);
    MigrationData::LoadData(
        "1,0,Owned,800151,800150,200800150\n2,0,Worn,800011,800010,200800010\n");
    SaveData* saveData = SaveData::Instance();
    saveData->Load();
    engine::PrefStore& store = engine::Services::Get().Prefs();
    for (int n = loop.done(store) + 1;; ++n) {
        loop.step(*saveData, n);
        if (store.HasStagedWrites()) _exit(4);
        if (write(reportFd, &n, sizeof n) != sizeof n) _exit(5);
    }
}

// A fresh data folder for a loop: an empty store, no placed characters.
void Prepare(const std::filesystem::path& folder) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder);
    engine::PrefStore store(folder / "prefs.sqlite3");
    store.SetInt("Cookie", 0);
    store.SetInt("Clover", 0);
    store.SetString("PurchasedItems", "[0]");
    store.SetString("CharacterSlotIndices", "{\"lastSlotId\":1,\"indices\":[0]}");
    store.Flush();
}

// Checks the reopened store against the last reported operation; returns a fault or "".
std::string Verify(const Loop& loop, const std::filesystem::path& folder, int reported) {
    engine::Log::Clear();
    engine::PrefStore store(folder / "prefs.sqlite3");
    if (!store.IsPersistent()) return "store did not open";
    const int done = loop.done(store);
    if (done != reported && done != reported + 1)
        return "operation " + std::to_string(done) + " after reported " + std::to_string(reported);
    return loop.verify(store, done);
}

}  // namespace

int main(int argc, char** argv) {
    int trials = 200;
    unsigned seed = std::random_device{}();
    int maxOps = 12;
    int maxDelayUs = 3000;
    std::string only;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--trials")) trials = std::atoi(argv[i + 1]);
        if (!std::strcmp(argv[i], "--seed")) seed = static_cast<unsigned>(std::atoll(argv[i + 1]));
        if (!std::strcmp(argv[i], "--loop")) only = argv[i + 1];
        if (!std::strcmp(argv[i], "--max-ops")) maxOps = std::atoi(argv[i + 1]);
        if (!std::strcmp(argv[i], "--max-delay-us")) maxDelayUs = std::atoi(argv[i + 1]);
    }
    engine::Log::SetConsole(false);
    std::string pattern = std::filesystem::temp_directory_path() / "mimbrel-cloud-crash-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 2;
    }
    const std::filesystem::path root = pattern;
    const std::filesystem::path folder = root / "data";
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> opsBeforeKill(-maxOps / 4, std::max(0, maxOps));
    std::uniform_int_distribution<int> delay(0, std::max(0, maxDelayUs));

    int failures = 0;
    int ran = 0;
    for (const Loop& loop : Loops()) {
        if (!only.empty() && only != loop.name) continue;
        Prepare(folder);
        int reported = 0;
        long totalOps = 0;
        int loopFailures = 0;
        const auto start = std::chrono::steady_clock::now();
        for (int trial = 1; trial <= trials; ++trial) {
            const int wanted = opsBeforeKill(random);
            const bench::KilledChild::Outcome outcome = bench::KilledChild::Run(
                [&](int reportFd) { RunUntilKilled(loop, folder, reportFd); }, wanted,
                delay(random), reported);
            if (!outcome.started) return 2;
            reported = outcome.reported;
            totalOps += outcome.reports;
            const std::string fault =
                outcome.killed ? Verify(loop, folder, reported)
                               : "child exited with " + std::to_string(outcome.exitStatus);
            if (!fault.empty()) {
                ++loopFailures;
                std::printf("%s trial %d: FAILED: %s\n", loop.name, trial, fault.c_str());
            }
            // A later trial goes on from what the store really holds.
            engine::PrefStore store(folder / "prefs.sqlite3");
            reported = loop.done(store);
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::printf("%s: %d trials, %ld operations reported, %d done in all, %.1f s, %d failed\n",
                    loop.name, trials, totalOps, reported, seconds, loopFailures);
        failures += loopFailures;
        ran += trials;
    }
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    std::printf("CloudCrash: seed %u, %d trials, %d passed, %d failed\n", seed, ran, ran - failures,
                failures);
    // Every trial must find every operation whole: the share of failed trials is 0.
    const double failedShare = ran > 0 ? static_cast<double>(failures) / ran : 1;
    std::printf("failed trials: %s\n", bench::Comparison::VerdictLine(failedShare, 0).c_str());
    return failures == 0 && ran > 0 ? 0 : 1;
}
