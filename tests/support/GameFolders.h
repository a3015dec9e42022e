#pragma once

#include <filesystem>

#include "engine/services/Services.h"

// Points the services at a data folder of a test's own and at the build's packages, and back,
// closing the preference store of whatever used the folders before.
class GameFolders {
  public:
    // Saved data goes to `data`; content comes from the build's packages.
    static void Use(const std::filesystem::path& data) {
        engine::Services& services = engine::Services::Get();
        services.ClosePrefs();
        services.folders.SetDataDir(data);
        services.folders.SetContentDir(MIMBREL_TEST_DATA_DIR);
    }
    // Closes the store and forgets both folders.
    static void Forget() {
        engine::Services& services = engine::Services::Get();
        services.ClosePrefs();
        services.folders.SetDataDir({});
        services.folders.SetContentDir({});
    }
};
