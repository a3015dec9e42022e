/*
 * Feeds the layout loader and the world from two asset packages, one read for scenes and one for
 * the objects that layouts include. Configure opens both and installs the callbacks; the world
 * then gets a scene's text from ReadScene and passes it to the builder, while ReadInclude answers
 * for included objects. Both package pointers are guarded by one mutex.
 */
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
std::shared_ptr<engine::Package> entityPackage;

constexpr const char* ScenePackageName = "ui";

}  // namespace

bool GameBoot::Configure() {
    std::shared_ptr<engine::Package> package = AssetLoader::OpenPackageFile(ScenePackageName);
    if (!package)
        engine::Log::ErrorF("Package {} failed to load; no scene can be read", ScenePackageName);
    std::shared_ptr<engine::Package> entities = AssetLoader::OpenPackageFile("entities");
    if (!entities)
        engine::Log::Error("Package entities failed to load; no layout can include its objects");
    {
        // Both packages are opened before the lock is taken, so a reader on another thread waits
        // only for the two assignments.
        std::lock_guard lock(scenePackageMutex);
        scenePackage = package;
        entityPackage = entities;
    }
    engine::LayoutLoader::SetIncludeSource(&GameBoot::ReadInclude);
    engine::World& world = engine::World::Instance();
    world.SetSceneSource(&GameBoot::ReadScene);
    world.SetSceneBuilder([](const std::string& name, const std::string& text) {
        engine::LayoutLoader::BuildScene(text, name);
    });
    // Only the scene package decides the result; without "entities" the boot goes on and includes
    // from it yield nothing.
    return package != nullptr;
}

bool GameBoot::LoadFirstScene() {
    return engine::World::Instance().LoadScene(FirstSceneName);
}

void GameBoot::Shutdown() {
    // The world's scene source stays installed; once the packages are reset, ReadScene returns
    // false.
    engine::LayoutLoader::SetIncludeSource(nullptr);
    std::lock_guard lock(scenePackageMutex);
    scenePackage.reset();
    entityPackage.reset();
}

std::optional<nlohmann::json> GameBoot::ReadInclude(const std::string& name) {
    const size_t slash = name.find('/');
    if (slash == std::string::npos) return std::nullopt;
    const std::string packageName = name.substr(0, slash);
    std::shared_ptr<engine::Package> package;
    {
        // Copying the shared pointer under the lock keeps the package alive through the read
        // below, even if Shutdown resets the globals meanwhile.
        std::lock_guard lock(scenePackageMutex);
        package = packageName == "entities"         ? entityPackage
                  : packageName == ScenePackageName ? scenePackage
                                                    : nullptr;
    }
    if (!package) return std::nullopt;
    auto bytes = package->Read("layouts/" + name.substr(slash + 1) + ".json");
    if (!bytes) return std::nullopt;
    // With exceptions turned off, malformed text gives a discarded value, which is reported as no
    // object.
    auto j = nlohmann::json::parse(*bytes, nullptr, false);
    if (j.is_discarded()) return std::nullopt;
    return j;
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
