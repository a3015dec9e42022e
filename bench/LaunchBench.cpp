// Headless launch on a fresh data folder, from the game's boot through the start and loading
// screens to an interactive main scene (its start sequence has run) and its first drawn frame,
// against decoding on one thread with SDL_image every atlas page that the picture packages hold,
// measured alternately in one run. Target: launch <= 0.5 x decode (medians).
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameBoot.h"
#include "app/GameStatics.h"
#include "app/MainScene.h"
#include "app/StartScene.h"
#include "data/AssetLoader.h"
#include "engine/app/Application.h"
#include "engine/assets/Package.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/AtlasRegistry.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"
#include "engine/services/Services.h"

namespace {

// High definition: the larger picture packages.
constexpr int BenchMemoryMB = 4096;
// Launch time against the decode of every page.
constexpr double Target = 0.5;
// Rounds of both sides, alternated.
constexpr int Rounds = 9;

// A fresh folder under the temporary folder, removed at the end.
class BenchFolder {
  public:
    BenchFolder() {
        std::string pattern = std::filesystem::temp_directory_path() / "mimbrel-launch-XXXXXX";
        path = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

// Opens SDL headless once for the whole run.
bool StartEngine() {
    static const bool started = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        engine::Log::SetConsole(false);
        engine::Services& services = engine::Services::Get();
        services.folders.SetContentDir(MIMBREL_TEST_DATA_DIR);
        services.appInfo.SetSystemMemoryMB(BenchMemoryMB);
        services.desktop.SetRecordOnly(true);
        engine::AppOptions options;
        options.headless = true;
        if (!engine::Application::Instance().Init(options)) return false;
        services.appInfo.SetGraphicsDeviceVersion(
            engine::Application::Instance().GraphicsDescription());
        return true;
    }();
    return started;
}

// Everything a new run starts from: no scenes, no game state, an empty data folder.
void FreshRun(const std::filesystem::path& dataDir) {
    engine::World::Reset();
    engine::Input::Reset();
    engine::AtlasRegistry::Clear();
    GameStatics::ResetAll();
    engine::Services& services = engine::Services::Get();
    services.ClosePrefs();
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
    services.folders.SetDataDir(dataDir);
}

using Clock = std::chrono::steady_clock;

// One launch in milliseconds, or a negative value when it did not reach the main scene.
double Launch(const std::filesystem::path& dataDir) {
    FreshRun(dataDir);
    engine::Application& app = engine::Application::Instance();
    const auto begin = Clock::now();
    if (!GameBoot::Configure()) return -1;
    // The start screens draw from the UI atlas before the catalogue opens every package.
    auto ui = std::shared_ptr<engine::Package>(AssetLoader::OpenPackageFile("ui"));
    engine::AtlasRegistry::SetRequestHandler(
        [ui](const std::string& name, engine::AtlasRegistry::Callback callback) {
            callback(ui && name == "UI" ? engine::SpriteAtlas::FromPackage(*ui, name) : nullptr);
        });
    if (!GameBoot::LoadFirstScene()) return -1;
    app.RunFrame();
    StartScene* start = StartScene::Instance();
    if (!start) return -1;
    start->OnClickedStartButton();
    for (int frames = 0; !MainScene::HasInstance() && frames < 100000; ++frames) app.RunFrame();
    // The frame after the switch runs the main scene's start sequence.
    app.RunFrame();
    if (!MainScene::HasInstance() || MainScene::Instance()->LastSpinWheelTime() < 0) return -1;
    // The first frame a window shows: every page it draws is decoded and uploaded.
    engine::Renderer::DrawFrame();
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
    engine::Node* body = engine::World::Instance().FindNode("Body");
    engine::Image* image = body ? body->GetComponent<engine::Image>() : nullptr;
    if (!image || !image->GetSprite()) return -1;
    return ms;
}

// The page pictures of every atlas sheet in a package.
std::vector<std::string> PageBytes(const engine::Package& package) {
    std::vector<std::string> pages;
    for (const std::string& entry : package.Entries()) {
        if (!entry.starts_with("atlases/") || !entry.ends_with(".json")) continue;
        auto sheet = package.Read(entry);
        auto json = sheet ? nlohmann::json::parse(*sheet, nullptr, false) : nlohmann::json();
        if (!json.is_object() || !json.contains("meta")) continue;
        for (const auto& page : json["meta"]["pages"])
            if (auto bytes = package.Read("atlases/" + page["image"].get<std::string>()))
                pages.push_back(std::move(*bytes));
    }
    return pages;
}

// Decodes every page on this thread; milliseconds.
double DecodeAll(const std::vector<std::string>& pages) {
    const auto begin = Clock::now();
    for (const std::string& bytes : pages) {
        auto texture = engine::Texture::FromEncoded("page", bytes);
        if (!texture) return -1;
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main() {
    if (!StartEngine()) {
        std::fprintf(stderr, "SDL did not start\n");
        return 1;
    }
    std::vector<std::string> pages;
    for (const char* name : {"backgrounds.hd", "parts.hd", "itemicons.hd", "ui"}) {
        auto package = AssetLoader::OpenPackageFile(name);
        if (!package) {
            std::fprintf(stderr, "package %s is missing\n", name);
            return 1;
        }
        for (auto& bytes : PageBytes(*package)) pages.push_back(std::move(bytes));
    }
    BenchFolder folder;
    std::vector<double> launches, decodes;
    for (int round = 0; round < Rounds; ++round) {
        // Sides alternate which one runs first.
        for (int side = 0; side < 2; ++side) {
            const bool launchSide = (side == 0) == (round % 2 == 0);
            const double ms = launchSide ? Launch(folder.path / "data") : DecodeAll(pages);
            if (ms < 0) {
                std::fprintf(stderr, launchSide ? "the main scene did not become interactive\n"
                                                : "a page did not decode\n");
                return 1;
            }
            (launchSide ? launches : decodes).push_back(ms);
        }
    }
    FreshRun(folder.path / "data");
    const double launch = Median(launches), decode = Median(decodes);
    const double ratio = launch / decode;
    std::printf("launch to the first interactive frame: %.1f ms (median of %d)\n", launch, Rounds);
    std::printf("SDL_image decode of all %zu pages, one thread: %.1f ms (median of %d)\n",
                pages.size(), decode, Rounds);
    std::printf("ratio %.2f (target <= %.2f): %s\n", ratio, Target,
                ratio <= Target ? "ok" : "over");
    return 0;
}
