#pragma once

#include "app/GameStatics.h"
#include "data/AssetLoader.h"
#include "engine/services/Services.h"
#include "persistence/SaveData.h"

namespace bench {

// Opens the build's packages as a phone with 4 GB would (HD pictures) and makes an empty save
// data object, for benchmarks that build screens without the app's start-up.
inline void OpenShippedContent() {
    engine::Services& services = engine::Services::Get();
    services.folders.SetContentDir(MIMBREL_TEST_DATA_DIR);
    services.appInfo.SetSystemMemoryMB(4096);
    GameStatics::ResetAll();
    AssetLoader::Initialize();
    SaveData::InitializeSingleton();
}

}  // namespace bench
