#include "Bootstrap.h"

#include "engine/assets/Package.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/World.h"
#include "engine/services/Services.h"

using namespace engine;

namespace {

// The packages opened at start-up, shared with the hooks that read them.
struct StartupPackages {
    std::shared_ptr<Package> ui;
    std::shared_ptr<Package> sounds;
};

StartupPackages& Packages() {
    static StartupPackages p;
    return p;
}

}  // namespace

std::shared_ptr<Package> Bootstrap::OpenPackage(const std::string& name) {
    const auto path = Services::Get().folders.ContentDir() / name;
    std::shared_ptr<Package> p = Package::Open(path.string());
    if (!p) Log::ErrorF("Package '{}' could not be opened at start-up ({})", name, path.string());
    return p;
}

void Bootstrap::Install() {
    auto& packages = Packages();
    packages.ui = OpenPackage("ui");
    packages.sounds = OpenPackage("sounds");

    std::weak_ptr<Package> ui = packages.ui;
    World::Instance().SetSceneSource([ui](const std::string& name, std::string& text) {
        auto p = ui.lock();
        if (!p) return false;
        auto bytes = p->Read("layouts/" + name + ".json");
        if (!bytes) return false;
        text = std::move(*bytes);
        return true;
    });
    World::Instance().SetSceneBuilder([](const std::string& name, const std::string& text) {
        LayoutLoader::BuildScene(text, "scene " + name);
    });

    auto& localization = Services::Get().localization;
    if (packages.ui) {
        if (auto table = packages.ui->Read("text/Localization.csv")) localization.Load(*table);
        else Log::Error("The phrase table text/Localization.csv is missing from the ui package");
    }
}

void Bootstrap::Uninstall() {
    World::Instance().SetSceneSource(nullptr);
    Packages() = {};
}
