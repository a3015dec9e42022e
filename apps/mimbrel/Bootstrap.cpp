/*
 * Opens the ui and sounds packages at start-up and points the engine's lookups for phrases, fonts,
 * atlases, clips and animator controllers at the content. One static record owns the packages,
 * while the hooks hold weak references and answer with nothing once a package is gone. Uninstall
 * takes the hooks away first, then shuts the game down and drops the packages last.
 */
#include "Bootstrap.h"

#include "app/GameBoot.h"
#include "data/AssetLoader.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Package.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/render/AtlasRegistry.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Text.h"
#include "engine/services/Services.h"

using namespace engine;

namespace {

// The packages opened at start-up, shared with the hooks that read them.
struct StartupPackages {
    std::shared_ptr<Package> ui;
    std::shared_ptr<Package> sounds;
    // Needed to end the language subscription in Uninstall.
    int languageToken = 0;
};

StartupPackages& Packages() {
    static StartupPackages p;
    return p;
}

}  // namespace

// The result comes from GameBoot::Configure alone: a missing package or phrase table does not make
// it false.
bool Bootstrap::Install() {
    const bool scenes = GameBoot::Configure();
    auto& packages = Packages();
    packages.ui = AssetLoader::OpenPackageFile("ui");
    packages.sounds = AssetLoader::OpenPackageFile("sounds");
    // The hooks capture these weak pointers because shared ones would keep the packages open for
    // as long as a hook exists.
    std::weak_ptr<Package> ui = packages.ui;
    std::weak_ptr<Package> sounds = packages.sounds;

    auto& localization = Services::Get().localization;
    if (packages.ui) {
        if (auto table = packages.ui->Read("text/Localization.csv"))
            localization.Load(*table);
        else
            Log::Error("The phrase table text/Localization.csv is missing from the ui package");
    }
    Text::SetFontPathProvider([](bool bold) {
        auto& l = Services::Get().localization;
        return l.FontPathFor(l.CurrentLanguage(), bold).string();
    });
    Text::SetFallbackFontsProvider([](bool bold) {
        std::vector<std::string> paths;
        for (const auto& path : Services::Get().localization.FallbackFontPaths(bold))
            paths.push_back(path.string());
        return paths;
    });
    // Font paths depend on the current language, so fonts chosen for the previous one have to be
    // invalidated.
    packages.languageToken = localization.SubscribeLanguageChanged(
        [](const std::string&) { Text::InvalidateAllFonts(); });

    // Until the asset catalogue opens every package, the start screens draw from the UI atlas.
    AtlasRegistry::SetRequestHandler(
        [ui](const std::string& atlasName, AtlasRegistry::Callback callback) {
            auto p = ui.lock();
            // The callback runs in either case, with null for another atlas or a closed package,
            // so the requester gets an answer.
            callback(p && atlasName == "UI" ? SpriteAtlas::FromPackage(*p, atlasName) : nullptr);
        });
    AudioClip::SetSource([sounds](const std::string& name) -> std::shared_ptr<AudioClip> {
        auto p = sounds.lock();
        return p ? AudioClip::FromPackage(*p, name) : nullptr;
    });
    Animator::SetControllerSource([ui](const std::string& name) -> std::optional<std::string> {
        auto p = ui.lock();
        if (!p) return std::nullopt;
        return p->Read("animations/" + name + ".json");
    });
    return scenes;
}

void Bootstrap::Uninstall() {
    auto& packages = Packages();
    Services::Get().localization.UnsubscribeLanguageChanged(packages.languageToken);
    Animator::SetControllerSource(nullptr);
    AudioClip::SetSource(nullptr);
    AtlasRegistry::SetRequestHandler(nullptr);
    GameBoot::Shutdown();
    packages = {};
}
