/*
 * Opens seven package files and serves texts, layouts, atlases, sprites and sounds from them by
 * name, keeping what it loads in one shared state. Initialize has to run first: it picks the
 * package names, opens the files, fills the data tables, then installs itself as the engine's
 * source of atlases and clips and answers the atlas requests that were waiting. A getter goes
 * through GetAsset, LoadAtlas or GetSound, which take the state's mutex, look in the cache and
 * read the package on a miss. The mutex is not recursive, so code that holds it must not call
 * another function here that locks.
 */
#include "data/AssetLoader.h"

#include <filesystem>
#include <set>

#include "data/BackgroundData.h"
#include "data/ColorVariationData.h"
#include "data/FriendshipData.h"
#include "data/MigrationData.h"
#include "data/MissionData.h"
#include "data/NpcData.h"
#include "data/PartsData.h"
#include "engine/assets/Package.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/services/Services.h"

namespace {

// Package file names of the high- and standard-definition sets, by PackageType.
constexpr std::array<const char*, AssetLoader::PackageTypeCount> HDNames = {
    "backgrounds.hd", "parts.hd", "tables", "entities", "itemicons.hd", "ui", "sounds"};
// Both lists are indexed by the PackageType number, so their order must follow the enum. Names
// without a suffix are the same in both sets: those packages have one definition.
constexpr std::array<const char*, AssetLoader::PackageTypeCount> SDNames = {
    "backgrounds.sd", "parts.sd", "tables", "entities", "itemicons.sd", "ui", "sounds"};

// The table asset loaders, in loading order.
struct TableLoader {
    // Name of the text asset in the tables package, also used in the error line when it is
    // missing.
    const char* name;
    // Replaces the table's records with those parsed from the text.
    bool (*load)(std::string_view);
};
// The size must equal the number of rows: a larger one would leave entries with a null `load`,
// which LoadTables calls without a check.
constexpr std::array<TableLoader, 7> TableLoaders = {{
    {"BackgroundData", &BackgroundData::LoadData},
    {"FriendshipData", &FriendshipData::LoadData},
    {"MigrationData", &MigrationData::LoadData},
    {"MissionData", &MissionData::LoadData},
    {"NpcData", &NpcData::LoadData},
    {"PartsData", &PartsData::LoadData},
    {"ColorVariationData", &ColorVariationData::LoadData},
}};

// Array position of a package; valid as such because the enum runs from 0 without gaps.
size_t Index(AssetLoader::PackageType type) {
    return static_cast<size_t>(type);
}

// The asset `name` of `package` from `cache`, or read by `load` and kept when it loaded. The
// caller holds the catalogue's lock.
template <typename Cache, typename Load>
typename Cache::mapped_type Cached(Cache& cache, const engine::Package* package,
                                   AssetLoader::PackageType type, const std::string& name,
                                   Load load) {
    // The package is tested before the cache, so a closed package yields null whatever the cache
    // holds.
    if (!package) return nullptr;
    // The type is part of the key, so assets of the same name in two packages stay apart.
    auto key = std::make_pair(type, name);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    // `load` runs with the mutex held, so it must use the package it is given and not the locking
    // getters.
    typename Cache::mapped_type asset = load(*package);
    // A failed load leaves no entry, so the next call tries again; LoadAtlas keeps its own list of
    // failures to avoid that.
    if (asset) cache.emplace(key, asset);
    return asset;
}

}  // namespace

// The catalogue's class-level state.
struct AssetLoader::State {
    // Guards every field below. Package and Cached rely on their callers to hold it.
    std::mutex mutex;
    // File names chosen by Initialize, by PackageType; RequestLateBindingAtlas reads the
    // definition from their suffix.
    std::array<std::string, PackageTypeCount> packageNames;
    // Package of each atlas by its plain name, without "_SD", as requests spell it.
    std::map<std::string, PackageType> atlasPackageTypes;
    // Empty until Initialize; then one entry per package, null where it failed to open.
    std::vector<std::shared_ptr<const engine::Package>> loadedPackages;
    // Loaded assets by package and name.
    std::map<std::pair<PackageType, std::string>, std::shared_ptr<const std::string>> texts;
    // GetEntity and GetUI hand out plain pointers into these values, so dropping an entry
    // invalidates them.
    std::map<std::pair<PackageType, std::string>, std::shared_ptr<const nlohmann::json>> layouts;
    // Keyed by the full atlas name, "_SD" included.
    std::map<std::pair<PackageType, std::string>, std::shared_ptr<engine::SpriteAtlas>> atlases;
    // Filled by GetSound alone, so the type in the key is Sounds throughout.
    std::map<std::pair<PackageType, std::string>, std::shared_ptr<engine::AudioClip>> sounds;
    // Atlases that are absent or failed to load (logged once): not read again.
    std::set<std::pair<PackageType, std::string>> failedAtlases;
    // Atlas requests that came before Initialize, in the order they came.
    std::vector<std::pair<std::string, engine::AtlasRegistry::Callback>> earlyRequests;
};

// The state is built on first use, so an atlas request can be queued even before Initialize has
// run.
AssetLoader::State& AssetLoader::Get() {
    static State state;
    return state;
}

// The limit itself counts as high definition: 2816 MB gives true, 2815 MB gives false.
bool AssetLoader::IsHD() {
    return engine::Services::Get().appInfo.SystemMemoryMB() >= HDMemoryMB;
}

std::string AssetLoader::PlatformFolderName() {
    switch (engine::Services::Get().appInfo.CurrentPlatform()) {
        case engine::AppInfo::Platform::Android:
            return "Android";
        case engine::AppInfo::Platform::Ios:
            return "iOS";
        default:
            return "";
    }
}

// Tries the data folder first, then the packages folder. For "parts.hd" on Android these are
// "parts.hd" and "packages/Android/parts.hd" below the content folder; with an empty platform name
// the second is "packages/parts.hd". Takes no lock, so Initialize can call it while holding the
// mutex.
std::unique_ptr<engine::Package> AssetLoader::OpenPackageFile(const std::string& packageName) {
    const std::filesystem::path dataFolder = engine::Services::Get().folders.ContentDir();
    if (auto package = engine::Package::Open((dataFolder / packageName).string())) return package;
    std::filesystem::path fallback = dataFolder / PackagesFolder;
    if (const std::string platform = PlatformFolderName(); !platform.empty()) fallback /= platform;
    return engine::Package::Open((fallback / packageName).string());
}

// Works in steps with the mutex released between them, because LoadTables and
// RequestLateBindingAtlas lock it themselves. Running it again reopens the packages and drops the
// cached assets, which ends the pointers GetEntity and GetUI gave out.
void AssetLoader::Initialize() {
    const bool hd = IsHD();
    {
        // The mutex stays held until all packages have been tried, so other threads see either the
        // old set or the complete new one.
        State& s = Get();
        std::lock_guard lock(s.mutex);
        for (size_t i = 0; i < PackageTypeCount; ++i)
            s.packageNames[i] = hd ? HDNames[i] : SDNames[i];
        s.atlasPackageTypes = {{"BackgroundImages", PackageType::Backgrounds},
                               {"BackgroundObjects", PackageType::Backgrounds},
                               {"ItemIcons", PackageType::ItemIcons},
                               {"Parts", PackageType::Parts},
                               {"UI", PackageType::UI}};
        // Clearing before resizing releases the old packages and sets each slot to null. From here
        // the list is not empty, which is what marks the catalogue as initialised.
        s.loadedPackages.clear();
        s.loadedPackages.resize(PackageTypeCount);
        // Cached assets and remembered failures belong to the previous packages. The early
        // requests are kept, since they are answered further down.
        s.texts.clear();
        s.layouts.clear();
        s.atlases.clear();
        s.sounds.clear();
        s.failedAtlases.clear();
        for (size_t i = 0; i < PackageTypeCount; ++i) {
            const std::string& name = s.packageNames[i];
            engine::Log::Info("Loading package " + name);
            // A package that does not open leaves null in its slot and the loop goes on: its
            // getters yield none while the other packages work.
            s.loadedPackages[i] = OpenPackageFile(name);
            if (!s.loadedPackages[i]) engine::Log::Error("Package " + name + " failed to load");
            engine::Log::Info("Package " + name + " completed");
        }
    }
    LoadTables();
    engine::AtlasRegistry::SetRequestHandler(&AssetLoader::RequestLateBindingAtlas);
    engine::AudioClip::SetSource(&AssetLoader::GetSound);
    // Requests stopped joining the queue when the package list was filled, so one swap takes them
    // all. They are answered from the local list without the mutex, which RequestLateBindingAtlas
    // needs.
    std::vector<std::pair<std::string, engine::AtlasRegistry::Callback>> early;
    {
        State& s = Get();
        std::lock_guard lock(s.mutex);
        early.swap(s.earlyRequests);
    }
    for (const auto& [atlasName, callback] : early) RequestLateBindingAtlas(atlasName, callback);
    // The start screens may have loaded the UI atlas already: the getters share that copy
    // instead of decoding its pages a second time.
    if (auto ui = engine::AtlasRegistry::GetAtlas("UI"); ui && ui->Name() == "UI") {
        State& s = Get();
        std::lock_guard lock(s.mutex);
        // emplace keeps an entry that is already there, so a UI atlas loaded through an early
        // request is not replaced.
        s.atlases.emplace(std::make_pair(PackageType::UI, std::string("UI")), ui);
    }
    const engine::AppInfo& info = engine::Services::Get().appInfo;
    engine::Log::Info("system memory : " + std::to_string(info.SystemMemoryMB()));
    engine::Log::Info("graphics device version : " + info.GraphicsDeviceVersion());
}

// Needs the tables package opened and the mutex free. The loaders' results are not used: a table
// with a data error keeps the rows before it and the next table still loads.
void AssetLoader::LoadTables() {
    for (const TableLoader& table : TableLoaders) {
        auto text = GetTable(table.name);
        if (!text) {
            engine::Log::ErrorF("Table {} is missing from package {}; it stays empty", table.name,
                                PackageName(PackageType::Tables));
            // Parsing an empty text replaces the records of an earlier run, so no stale rows stay
            // behind.
            table.load("");
            continue;
        }
        table.load(*text);
    }
}

// Returns a copy of the cached text, so the result stays valid after Reset.
std::optional<std::string> AssetLoader::GetTable(const std::string& assetName) {
    auto text = GetAsset<std::string>(PackageType::Tables, assetName);
    if (!text) return std::nullopt;
    return *text;
}

// The shared pointer ends with this statement, but the cache still holds the layout. The plain
// pointer is thus valid until Initialize or Reset clears the cache; callers must not delete it.
const nlohmann::json* AssetLoader::GetEntity(const std::string& assetName) {
    return GetAsset<nlohmann::json>(PackageType::Entities, assetName).get();
}

const nlohmann::json* AssetLoader::GetUI(const std::string& assetName) {
    return GetAsset<nlohmann::json>(PackageType::UI, assetName).get();
}

std::shared_ptr<engine::Sprite> AssetLoader::GetSprite(PackageType type, const std::string& hdAtlas,
                                                       bool definitionDependent,
                                                       const std::string& spriteName) {
    // With low memory "Parts" becomes "Parts_SD", while "UI", which is not definition dependent,
    // stays "UI".
    const std::string atlasName = definitionDependent && !IsHD() ? hdAtlas + "_SD" : hdAtlas;
    auto atlas = GetAsset<engine::SpriteAtlas>(type, atlasName);
    return atlas ? atlas->GetSprite(spriteName) : nullptr;
}

std::shared_ptr<engine::Sprite> AssetLoader::GetBackgroundImageSprite(
    const std::string& spriteName) {
    return GetSprite(PackageType::Backgrounds, "BackgroundImages", true, spriteName);
}

std::shared_ptr<engine::Sprite> AssetLoader::GetBackgroundObjectSprite(
    const std::string& spriteName) {
    return GetSprite(PackageType::Backgrounds, "BackgroundObjects", true, spriteName);
}

std::shared_ptr<engine::Sprite> AssetLoader::GetItemIconSprite(const std::string& spriteName) {
    return GetSprite(PackageType::ItemIcons, "ItemIcons", true, spriteName);
}

std::shared_ptr<engine::Sprite> AssetLoader::GetPartSprite(const std::string& spriteName) {
    return GetSprite(PackageType::Parts, "Parts", true, spriteName);
}

std::shared_ptr<engine::Sprite> AssetLoader::GetUISprite(const std::string& spriteName) {
    return GetSprite(PackageType::UI, "UI", false, spriteName);
}

// Also the clip source installed by Initialize. A name without an .ogg or .wav entry yields null
// before any clip is made, and is looked up again at the next call.
std::shared_ptr<engine::AudioClip> AssetLoader::GetSound(const std::string& assetName) {
    State& s = Get();
    std::lock_guard lock(s.mutex);
    const engine::Package* package = Package(PackageType::Sounds);
    if (!package) return nullptr;
    auto key = std::make_pair(PackageType::Sounds, assetName);
    if (auto it = s.sounds.find(key); it != s.sounds.end()) return it->second;
    if (!package->FindEntry("sounds/", assetName, {".ogg", ".wav"})) return nullptr;
    std::shared_ptr<engine::AudioClip> clip = engine::AudioClip::FromPackage(*package, assetName);
    if (clip) s.sounds.emplace(key, clip);
    return clip;
}

template <>
std::shared_ptr<const engine::AudioClip> AssetLoader::GetAsset<engine::AudioClip>(
    PackageType type, const std::string& assetName) {
    // Handed over before locking, because GetSound takes the same mutex.
    if (type == PackageType::Sounds) return GetSound(assetName);
    State& s = Get();
    std::lock_guard lock(s.mutex);
    const engine::Package* package = Package(type);
    if (!package || !package->FindEntry("sounds/", assetName, {".ogg", ".wav"})) return nullptr;
    // Clips from packages other than Sounds are not put in the cache here; each call asks for the
    // clip again.
    return engine::AudioClip::FromPackage(*package, assetName);
}

// The caller must hold the mutex. Null means either that Initialize has not run or that this
// package did not open; the empty check also keeps the index below within the list.
const engine::Package* AssetLoader::Package(PackageType type) {
    State& s = Get();
    if (s.loadedPackages.empty()) return nullptr;
    return s.loadedPackages[Index(type)].get();
}

template <>
std::shared_ptr<const std::string> AssetLoader::GetAsset<std::string>(
    PackageType type, const std::string& assetName) {
    State& s = Get();
    std::lock_guard lock(s.mutex);
    return Cached(s.texts, Package(type), type, assetName,
                  [&](const engine::Package& package) -> std::shared_ptr<const std::string> {
                      auto entry = package.FindEntry("text/", assetName, {".csv", ".txt"});
                      auto bytes = entry ? package.Read(*entry) : std::nullopt;
                      if (!bytes) return nullptr;
                      return std::make_shared<const std::string>(std::move(*bytes));
                  });
}

template <>
std::shared_ptr<const nlohmann::json> AssetLoader::GetAsset<nlohmann::json>(
    PackageType type, const std::string& assetName) {
    State& s = Get();
    std::lock_guard lock(s.mutex);
    return Cached(s.layouts, Package(type), type, assetName,
                  [&](const engine::Package& package) -> std::shared_ptr<const nlohmann::json> {
                      auto bytes = package.Read("layouts/" + assetName + ".json");
                      if (!bytes) return nullptr;
                      // The last argument turns exceptions off: bad JSON comes back as a discarded
                      // value, which is logged and yields null.
                      nlohmann::json parsed = nlohmann::json::parse(*bytes, nullptr, false);
                      if (parsed.is_discarded()) {
                          engine::Log::ErrorF("Layout {} in package {} does not parse", assetName,
                                              package.Name());
                          return nullptr;
                      }
                      return std::make_shared<const nlohmann::json>(std::move(parsed));
                  });
}

std::shared_ptr<engine::SpriteAtlas> AssetLoader::LoadAtlas(PackageType type,
                                                            const std::string& atlasName) {
    State& s = Get();
    std::lock_guard lock(s.mutex);
    const auto key = std::make_pair(type, atlasName);
    // Checked before the cache so that a known failure costs no further package read.
    if (s.failedAtlases.contains(key)) return nullptr;
    auto atlas =
        Cached(s.atlases, Package(type), type, atlasName,
               [&](const engine::Package& package) -> std::shared_ptr<engine::SpriteAtlas> {
                   if (!package.Has("atlases/" + atlasName + ".json")) return nullptr;
                   // The pages read their bytes from the open package when they decode.
                   auto loaded =
                       engine::SpriteAtlas::FromPackage(s.loadedPackages[Index(type)], atlasName);
                   // Parts and objects are large and a screen shows few of them: each is
                   // drawn from a texture of its own, so a screen does not hold whole pages
                   // for them.
                   if (loaded && (atlasName.starts_with("Parts") ||
                                  atlasName.starts_with("BackgroundObjects")))
                       loaded->SetSpritesDrawnAlone(true);
                   return loaded;
               });
    // Recorded only when the package is open; null from a closed package tells nothing about the
    // atlas.
    if (!atlas && Package(type)) s.failedAtlases.insert(key);
    return atlas;
}

template <>
std::shared_ptr<const engine::SpriteAtlas> AssetLoader::GetAsset<engine::SpriteAtlas>(
    PackageType type, const std::string& assetName) {
    return LoadAtlas(type, assetName);
}

void AssetLoader::RequestLateBindingAtlas(const std::string& atlasName,
                                          const engine::AtlasRegistry::Callback& callback) {
    // Both values are copied out under the mutex, which is released before LoadAtlas locks it
    // again.
    PackageType type;
    std::string packageName;
    {
        State& s = Get();
        std::lock_guard lock(s.mutex);
        if (s.loadedPackages.empty()) {
            // The callback is not called now; Initialize passes the pair back to this function
            // once the packages are open.
            s.earlyRequests.emplace_back(atlasName, callback);
            return;
        }
        auto it = s.atlasPackageTypes.find(atlasName);
        if (it == s.atlasPackageTypes.end()) {
            engine::Log::ErrorF("Atlas {} is not listed in the asset catalogue", atlasName);
            callback(nullptr);
            return;
        }
        type = it->second;
        packageName = s.packageNames[Index(type)];
    }
    // The text between the first dot and the next dot, or the end, tells the definition:
    // "parts.sd" gives "sd", so "Parts" is loaded as "Parts_SD". "parts.hd" and the dotless "ui"
    // leave the name unchanged.
    std::string requested = atlasName;
    const size_t dot = packageName.find('.');
    if (dot != std::string::npos) {
        const size_t next = packageName.find('.', dot + 1);
        if (packageName.substr(dot + 1, next == std::string::npos ? next : next - dot - 1) == "sd")
            requested += "_SD";
    }
    // Called without the mutex, so the callback may use the getters. It receives null when the
    // atlas is absent or fails to load.
    callback(LoadAtlas(type, requested));
}

std::string AssetLoader::PackageName(PackageType type) {
    State& s = Get();
    std::lock_guard lock(s.mutex);
    return s.packageNames[Index(type)];
}

bool AssetLoader::IsLoaded(PackageType type) {
    State& s = Get();
    std::lock_guard lock(s.mutex);
    return Package(type) != nullptr;
}

// Returns the catalogue to its state before Initialize: getters yield none and new atlas requests
// are queued. Requests still waiting are dropped without a call to their callbacks. The records in
// the data tables and the handlers installed in the engine are left as they are.
void AssetLoader::Reset() {
    State& s = Get();
    std::lock_guard lock(s.mutex);
    s.packageNames = {};
    s.atlasPackageTypes.clear();
    s.loadedPackages.clear();
    s.texts.clear();
    s.layouts.clear();
    s.atlases.clear();
    s.sounds.clear();
    s.failedAtlases.clear();
    s.earlyRequests.clear();
}
