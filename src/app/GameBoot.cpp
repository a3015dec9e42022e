#include "app/GameBoot.h"

#include <memory>
#include <mutex>

#include "data/AssetLoader.h"
#include "engine/assets/Package.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/World.h"

namespace {

// The package the scenes are read from, shared with the world's loading thread.
std::mutex scenePackageMutex;
std::shared_ptr<engine::Package> scenePackage;

constexpr const char* ScenePackageName = "ui";

}  // namespace

bool GameBoot::Configure() {
    std::shared_ptr<engine::Package> package = AssetLoader::OpenPackageFile(ScenePackageName);
    if (!package)
        engine::Log::ErrorF("Package {} failed to load; no scene can be read", ScenePackageName);
    {
        std::lock_guard lock(scenePackageMutex);
        scenePackage = package;
    }
    engine::World& world = engine::World::Instance();
    world.SetSceneSource(&GameBoot::ReadScene);
    world.SetSceneBuilder([](const std::string& name, const std::string& text) {
        engine::LayoutLoader::BuildScene(text, name);
    });
    return package != nullptr;
}

bool GameBoot::LoadFirstScene() {
    return engine::World::Instance().LoadScene(FirstSceneName);
}

void GameBoot::Shutdown() {
    std::lock_guard lock(scenePackageMutex);
    scenePackage.reset();
}

bool GameBoot::ReadScene(const std::string& name, std::string& text) {
    std::shared_ptr<engine::Package> package;
    {
        std::lock_guard lock(scenePackageMutex);
        package = scenePackage;
    }
    if (!package) return false;
    auto bytes = package->Read("layouts/" + name + ".json");
    if (!bytes) return false;
    text = std::move(*bytes);
    return true;
}
