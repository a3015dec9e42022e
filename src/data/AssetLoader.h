#pragma once

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/render/AtlasRegistry.h"

namespace engine {
class AudioClip;
class Package;
class Sprite;
class SpriteAtlas;
}  // namespace engine

// The catalogue of the seven asset packages: opens them once when the main scene wakes (the
// picture packages in their high- or standard-definition set by the device's memory), reads
// the data tables, answers the engine's atlas requests and finds pictures, sounds, tables and
// ready-made objects by name. Class-level only; until Initialize has run every getter yields
// none.
class AssetLoader {
  public:
    // The packages, in their fixed order.
    enum class PackageType { Backgrounds = 0, Parts, Tables, Entities, ItemIcons, UI, Sounds };
    // Number of members of PackageType.
    static constexpr int PackageTypeCount = 7;
    // Reported memory (MB) from which a device counts as high-definition.
    static constexpr int HDMemoryMB = 2816;
    // The subfolder of the data folder searched second, with the platform folder below it.
    static constexpr const char* PackagesFolder = "packages";

    // Opens the packages, loads the tables and installs the atlas request handler (and the
    // audio sources' clip provider).
    static void Initialize();
    // True on a device that reports at least HDMemoryMB of memory.
    static bool IsHD();
    // Loads the six data tables from the tables package.
    static void LoadTables();

    // The text asset `assetName` of the tables package.
    static std::optional<std::string> GetTable(const std::string& assetName);
    // The ready-made object (a layout tree) `assetName` of the entities package.
    static const nlohmann::json* GetEntity(const std::string& assetName);
    // The ready-made object `assetName` of the ui package.
    static const nlohmann::json* GetUI(const std::string& assetName);
    // Pictures by name from their atlas ("_SD" atlases on a standard-definition device).
    static std::shared_ptr<engine::Sprite> GetBackgroundImageSprite(const std::string& spriteName);
    static std::shared_ptr<engine::Sprite> GetBackgroundObjectSprite(const std::string& spriteName);
    static std::shared_ptr<engine::Sprite> GetItemIconSprite(const std::string& spriteName);
    static std::shared_ptr<engine::Sprite> GetPartSprite(const std::string& spriteName);
    static std::shared_ptr<engine::Sprite> GetUISprite(const std::string& spriteName);

    // The sound clip `assetName` of the sounds package.
    static std::shared_ptr<engine::AudioClip> GetSound(const std::string& assetName);

    // The asset `assetName` of kind T from package `type`: a text (std::string), a layout
    // (nlohmann::json), an atlas (engine::SpriteAtlas) or a sound clip (engine::AudioClip). None
    // before Initialize, when that package is not open, or when it has no such asset. Loaded assets
    // are kept.
    template <typename T>
    static std::shared_ptr<const T> GetAsset(PackageType type, const std::string& assetName);

    // The engine's handler for atlases that a picture refers to and that are not loaded yet.
    // A request that arrives before Initialize is kept and answered when Initialize has opened
    // the packages.
    static void RequestLateBindingAtlas(const std::string& atlasName,
                                        const engine::AtlasRegistry::Callback& callback);

    // The name of a package as chosen by Initialize ("parts.hd", "tables", ...); empty before.
    static std::string PackageName(PackageType type);
    // True when that package is open.
    static bool IsLoaded(PackageType type);
    // The platform folder below PackagesFolder: "Android", "iOS" or empty on the desktop.
    static std::string PlatformFolderName();
    // Opens `packageName` from the data folder, else from PackagesFolder/<platform>/; null when
    // neither path opens. Nothing is logged.
    static std::unique_ptr<engine::Package> OpenPackageFile(const std::string& packageName);

    // Closes every package and forgets every loaded asset (restarts and tests).
    static void Reset();

  private:
    // The package of `type`, or null.
    static const engine::Package* Package(PackageType type);
    // The atlas `atlasName` of package `type`, loaded on first use and kept; null when absent.
    // An atlas that is absent or does not load is remembered: later calls yield null at once.
    static std::shared_ptr<engine::SpriteAtlas> LoadAtlas(PackageType type,
                                                          const std::string& atlasName);
    // A sprite of the atlas that `type` holds; `hdAtlas` gets "_SD" on an SD device when
    // `definitionDependent`.
    static std::shared_ptr<engine::Sprite> GetSprite(PackageType type, const std::string& hdAtlas,
                                                     bool definitionDependent,
                                                     const std::string& spriteName);

    struct State;
    static State& Get();
};

// The asset kinds GetAsset knows.
template <>
std::shared_ptr<const std::string> AssetLoader::GetAsset<std::string>(PackageType type,
                                                                      const std::string& assetName);
template <>
std::shared_ptr<const nlohmann::json> AssetLoader::GetAsset<nlohmann::json>(
    PackageType type, const std::string& assetName);
template <>
std::shared_ptr<const engine::SpriteAtlas> AssetLoader::GetAsset<engine::SpriteAtlas>(
    PackageType type, const std::string& assetName);
template <>
std::shared_ptr<const engine::AudioClip> AssetLoader::GetAsset<engine::AudioClip>(
    PackageType type, const std::string& assetName);
