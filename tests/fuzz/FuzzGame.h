#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include "app/GameStatics.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/services/PrefStore.h"
#include "engine/services/Services.h"

// What the save-data fuzzers do before each input: a data folder of the fuzzer process's own
// (chosen at the first input), a fresh game and an emptied preference store.
class FuzzGame {
  public:
    // Prepares one input of the fuzzer `name` (its folder is "mimbrel-<name>-fuzz-<pid>" in the
    // temporary folder); returns the emptied store.
    static engine::PrefStore& Fresh(const char* name) {
        static const bool prepared = [name] {
            engine::Log::SetConsole(false);
            engine::Services::Get().folders.SetDataDir(
                std::filesystem::temp_directory_path() /
                ("mimbrel-" + std::string(name) + "-fuzz-" + std::to_string(getpid())));
            return true;
        }();
        (void)prepared;
        engine::World::Reset();
        GameStatics::ResetAll();
        engine::Log::Clear();
        engine::PrefStore& prefs = engine::Services::Get().Prefs();
        prefs.DeleteAll();
        return prefs;
    }
};
