// Crash trials of the whole app: the app runs headless on a script of studio changes and slot
// saves (a character dressed and saved into a new slot, shown on the studio, placed and moved,
// again and again) and is killed with SIGKILL at a random moment. Trials go on from one data
// folder, so each starts on what the earlier ones left. After each kill a copy of the folder is
// opened and must hold:
// - the preference store, opening without being treated as damaged;
// - every character slot the index lists, whole, with the hair colour its save gave it, and at
//   least as many slots as after the trial before (nothing saved earlier is lost);
// - "Entities.gd" absent or whole, every placed character naming a listed slot.
// One trial in eight runs on a store that cannot open (a folder in the place of its log): the
// store's file and "Entities.gd" must come out of it unchanged.
//
//   StudioCrash [--trials N] [--seed S]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/AppProcess.h"
#include "bench/support/Comparison.h"
#include "engine/core/Log.h"
#include "engine/services/PrefStore.h"
#include "engine/services/Services.h"
#include "persistence/PlacedObjectsFile.h"
#include "persistence/SaveData.h"
#include "persistence/SaveDataCharacter.h"
#include "persistence/SaveDataSlotIndices.h"

namespace {

// Characters saved and placed per trial's script (the kill comes long before its end).
constexpr int StepsPerScript = 400;
// The kill comes this long after the start at most: past the start sequence, within the steps.
constexpr int MaxKillMs = 2500;
constexpr int MinKillMs = 300;

// The hair colour the save of slot `slot` gives, as the script's hex and as the stored colour.
std::string HairHex(int slot) {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02x%02x%02x", slot * 37 % 256, slot * 91 % 256,
                  slot * 53 % 256);
    return hex;
}

// The script of one trial: the common start, then steps that each save the next slot
// (`first` on) and place and move it on the studio.
std::string Script(int first) {
    std::ostringstream s;
    s << "call " << MIMBREL_SOURCE_DIR << "/tests/e2e/common/start.mbs\n";
    for (int slot = first; slot < first + StepsPerScript; ++slot) {
        s << "debug-call character-edit\n"
          << "debug-call character-load-sample\n"
          << "debug-call character-hair " << HairHex(slot) << "\n"
          << "debug-call character-save-slot\n"
          << "debug-call studio-show\n"
          << "debug-call studio-place-character " << slot << "\n"
          << "debug-call studio-transform Entity_" << slot << " " << (slot * 53 % 1200 - 600) << " "
          << (slot * 31 % 600 - 300) << " 0 0.5 0.5\n"
          << "debug-call studio-deselect\n";
    }
    return s.str();
}

// What a check of the folder found.
struct State {
    std::string fault;
    int slots = 0;
};

// The hair colour a stored record holds, as hex.
std::string RecordHairHex(const SaveDataCharacter& record) {
    char hex[8];
    auto channel = [](float v) { return static_cast<int>(v * 255 + 0.5f); };
    std::snprintf(hex, sizeof hex, "%02x%02x%02x", channel(record.hairColor.r),
                  channel(record.hairColor.g), channel(record.hairColor.b));
    return hex;
}

// Checks a copy of the data folder `data` in `check`.
State Check(const std::filesystem::path& data, const std::filesystem::path& check) {
    State state;
    std::error_code ignored;
    std::filesystem::remove_all(check, ignored);
    std::filesystem::copy(data, check, std::filesystem::copy_options::recursive, ignored);
    engine::Log::Clear();
    engine::PrefStore store(check / engine::Services::PrefsFileName);
    if (!store.IsPersistent()) return {"the store did not open", 0};
    if (engine::Log::Contains("damaged")) return {"the store was treated as damaged", 0};
    const std::string indexText = store.GetString(SaveData::CharacterSlotIndicesKey);
    std::set<int32_t> listed;
    if (!indexText.empty()) {
        const auto index =
            SaveDataSlotIndices::FromJson(nlohmann::json::parse(indexText, nullptr, false));
        if (!index) return {"the slot index does not parse: " + indexText, 0};
        for (int32_t slot : index->indices) {
            const std::string text =
                store.GetString(std::string(SaveData::CharacterSlotPrefix) + std::to_string(slot));
            const auto record =
                SaveDataCharacter::FromJson(nlohmann::json::parse(text, nullptr, false));
            if (!record) return {"slot " + std::to_string(slot) + " is listed but not whole", 0};
            // Slot 1 is the sample the first press of a main button stores.
            if (slot > 1 && RecordHairHex(*record) != HairHex(slot))
                return {"slot " + std::to_string(slot) + " holds hair " + RecordHairHex(*record),
                        0};
            listed.insert(slot);
        }
    }
    state.slots = static_cast<int>(listed.size());
    std::vector<SaveDataEntity> placed;
    std::string reason;
    switch (PlacedObjectsFile::Read(check / PlacedObjectsFile::FileName, placed, reason)) {
        case PlacedObjectsFile::ReadResult::Damaged:
            return {"Entities.gd is damaged: " + reason, state.slots};
        case PlacedObjectsFile::ReadResult::Absent:
        case PlacedObjectsFile::ReadResult::Read:
            break;
    }
    for (const SaveDataEntity& entity : placed)
        if (!listed.count(entity.typeId))
            return {"a placed character names slot " + std::to_string(entity.typeId) +
                        ", which is not listed",
                    state.slots};
    return state;
}

// The bytes of a file; empty when absent.
std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
    int trials = 200;
    unsigned seed = std::random_device{}();
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--trials") trials = std::atoi(argv[i + 1]);
        if (flag == "--seed") seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
    }
    engine::Log::SetConsole(false);
    std::mt19937 random(seed);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "mimbrel-crash";
    const std::filesystem::path data = folder / "data";
    const std::filesystem::path check = folder / "check";
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(data);
    int failed = 0, blockedTrials = 0, slots = 0;
    for (int trial = 0; trial < trials; ++trial) {
        const bool blocked = trial % 8 == 7;
        const std::filesystem::path script = folder / "trial.mbs";
        std::ofstream(script) << Script(slots + 1);
        const std::filesystem::path storeFile = data / engine::Services::PrefsFileName;
        const std::filesystem::path wal = storeFile.string() + "-wal";
        std::string storeBefore, entitiesBefore;
        if (blocked) {
            ++blockedTrials;
            // The log the last kill left is brought into the store's file first (opening and
            // closing the store does it), so that the folder put in its place loses nothing.
            { engine::PrefStore settle(storeFile); }
            storeBefore = Bytes(storeFile);
            entitiesBefore = Bytes(data / PlacedObjectsFile::FileName);
            std::filesystem::create_directories(wal);
        }
        const pid_t pid =
            bench::AppProcess::Start(MIMBREL_APP, script, folder, {"--now", "2026-12-23 09:00:00"});
        if (pid < 0) {
            std::printf("StudioCrash: the app did not start\n");
            return 1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(
            std::uniform_int_distribution<int>(MinKillMs, MaxKillMs)(random)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        std::string fault;
        if (blocked) {
            if (Bytes(storeFile) != storeBefore) fault = "the store's file changed";
            if (Bytes(data / PlacedObjectsFile::FileName) != entitiesBefore)
                fault = "Entities.gd changed while the store could not open";
            std::filesystem::remove_all(wal, ignored);
        }
        const State state = Check(data, check);
        if (fault.empty()) fault = state.fault;
        if (fault.empty() && state.slots < slots)
            fault = std::to_string(state.slots) + " slots after " + std::to_string(slots);
        if (!fault.empty()) {
            ++failed;
            std::printf("trial %d%s: %s\n", trial, blocked ? " (store that cannot open)" : "",
                        fault.c_str());
        }
        slots = std::max(slots, state.slots);
    }
    std::filesystem::remove_all(folder, ignored);
    std::printf(
        "StudioCrash: seed %u, %d trials (%d on a store that cannot open), %d character slots "
        "saved in all\n",
        seed, trials, blockedTrials, slots);
    std::printf("failed trials / trials: %s\n",
                bench::Comparison::VerdictLine(trials ? double(failed) / trials : 0, 0).c_str());
    return failed == 0 ? 0 : 1;
}
