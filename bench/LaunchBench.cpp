// Headless launch on a fresh data folder, from the start screen through the loading screen to an
// interactive main scene (its start sequence has run), against decoding the atlas pages that
// this launch needs (the "UI" atlas of the start and loading screens and the character's
// "Parts" atlas of the main scene), measured in the same run. Target: launch <= 1.5 x decode.
#include <benchmark/benchmark.h>
#include <stdlib.h>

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
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "engine/scene/World.h"
#include "engine/services/Services.h"

namespace {

// High definition, so that both runs use the same "Parts" pages.
constexpr int BenchMemoryMB = 4096;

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

void LaunchToInteractiveMainScene(benchmark::State& state) {
    if (!StartEngine()) {
        state.SkipWithError("SDL did not start");
        return;
    }
    BenchFolder folder;
    engine::Application& app = engine::Application::Instance();
    for (auto _ : state) {
        state.PauseTiming();
        FreshRun(folder.path / "data");
        state.ResumeTiming();

        if (!GameBoot::Configure()) {
            state.SkipWithError("the ui package did not open");
            return;
        }
        // The start screens draw from the UI atlas before the catalogue opens every package.
        auto ui = std::shared_ptr<engine::Package>(AssetLoader::OpenPackageFile("ui"));
        engine::AtlasRegistry::SetRequestHandler(
            [ui](const std::string& name, engine::AtlasRegistry::Callback callback) {
                if (name == "UI")
                    callback(engine::SpriteAtlas::FromPackage(*ui, name));
                else
                    AssetLoader::RequestLateBindingAtlas(name, callback);
            });
        if (!GameBoot::LoadFirstScene()) {
            state.SkipWithError("the start scene did not load");
            return;
        }
        app.RunFrame();
        StartScene* start = StartScene::Instance();
        if (!start) {
            state.SkipWithError("no start scene");
            return;
        }
        start->OnClickedStartButton();
        int frames = 0;
        while (!MainScene::HasInstance() && frames < 100000) {
            app.RunFrame();
            ++frames;
        }
        // The frame after the switch runs the main scene's start sequence.
        app.RunFrame();
        if (!MainScene::HasInstance() || MainScene::Instance()->LastSpinWheelTime() < 0) {
            state.SkipWithError("the main scene did not become interactive");
            return;
        }
        state.counters["frames"] = frames + 2;
        // 1 when the character's body layer shows its picture from the Parts atlas.
        engine::Node* body = engine::World::Instance().FindNode("Body");
        engine::Image* image = body ? body->GetComponent<engine::Image>() : nullptr;
        state.counters["partsBound"] = image && image->GetSprite() ? 1 : 0;
    }
    FreshRun(folder.path / "data");
}

// The page pictures of one atlas sheet in a package.
std::vector<std::string> PageBytes(const engine::Package& package, const std::string& atlas) {
    std::vector<std::string> pages;
    auto sheet = package.Read("atlases/" + atlas + ".json");
    if (!sheet) return pages;
    auto json = nlohmann::json::parse(*sheet, nullptr, false);
    if (json.is_discarded()) return pages;
    for (const auto& page : json["meta"]["pages"])
        if (auto bytes = package.Read("atlases/" + page["image"].get<std::string>()))
            pages.push_back(std::move(*bytes));
    return pages;
}

// Decodes the pages of the UI atlas, and with argument 1 also those of the Parts atlas.
void DecodeStartUpPages(benchmark::State& state) {
    if (!StartEngine()) {
        state.SkipWithError("SDL did not start");
        return;
    }
    auto ui = AssetLoader::OpenPackageFile("ui");
    auto parts = AssetLoader::OpenPackageFile("parts.hd");
    if (!ui || !parts) {
        state.SkipWithError("packages missing");
        return;
    }
    std::vector<std::string> pages = PageBytes(*ui, "UI");
    if (state.range(0) == 1)
        for (auto& p : PageBytes(*parts, "Parts")) pages.push_back(std::move(p));
    if (pages.empty()) {
        state.SkipWithError("no pages");
        return;
    }
    for (auto _ : state)
        for (const std::string& bytes : pages) {
            auto texture = engine::Texture::FromEncoded("page", bytes);
            benchmark::DoNotOptimize(texture);
        }
    state.counters["pages"] = static_cast<double>(pages.size());
}

}  // namespace

BENCHMARK(DecodeStartUpPages)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(LaunchToInteractiveMainScene)->Unit(benchmark::kMillisecond)->MinTime(2);

BENCHMARK_MAIN();
