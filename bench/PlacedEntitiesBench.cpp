// Cost that follows the size of the studio: a saved "Entities.gd" of 2 000 and of 20 000 placed
// characters, started as the app starts the studio (the save data read, the studio's characters
// made from the records, the first frame drawn and read back) and then 60 frames (update, layout,
// draw, read back), built by the game's own studio components from the shipped packages. Ten
// times the entries may take at most eleven times as long, for the start and for the frames
// (the two sizes alternated, each started on an empty studio). Then the start of 20 000 entries
// against one second, and, with 2 000 placed, a frame in which a placed character moves and the
// studio is stored (as at the end of a drag) against one in which it moves alone, alternated:
// the file is written off the frame, so the frame with the change may cost at most 1.1 times as
// much.

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/GameStatics.h"
#include "app/MainScene.h"
#include "bench/support/BenchFolder.h"
#include "bench/support/Comparison.h"
#include "bench/support/HiddenWindow.h"
#include "data/AssetLoader.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Canvas.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/services/Services.h"
#include "persistence/PlacedObjectsFile.h"
#include "persistence/SaveData.h"
#include "scene/Background.h"
#include "scene/Entity.h"
#include "scene/MainCanvas.h"

using namespace engine;

namespace {

constexpr int ScreenW = 1920, ScreenH = 1080;
constexpr int SmallCount = 2000, LargeCount = 20000;
constexpr int FrameCount = 60;
constexpr int Rounds = 5;
// Ten times the entries may take this many times as long.
constexpr double LinearTarget = 11.0;
// The start of the large studio may take this long.
constexpr double LargeStartSeconds = 1.0;

// A frame that stores the studio against one that does not.
constexpr double ChangeTarget = 1.1;
constexpr int ChangeRounds = 61;

// Seconds `work` takes.
template <typename Work>
double Seconds(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Studio {
    bench::BenchFolder folder;
    bench::HiddenWindow window;
    MainCanvas* canvas = nullptr;
    int32_t slotId = 0;

    bool Build() {
        if (!window.Open(ScreenW, ScreenH)) return false;
        Renderer::SetDecodeInBackground(true);
        Services& services = Services::Get();
        services.folders.SetContentDir(MIMBREL_TEST_DATA_DIR);
        services.folders.SetDataDir(folder.Path());
        services.appInfo.SetSystemMemoryMB(4096);
        GameStatics::ResetAll();
        MainScene::Instance();
        SaveData* saveData = SaveData::Instance();
        saveData->Load();
        // A character as a new one starts, so that 20 000 of them fit in memory.
        slotId = saveData->SaveCharacterSlot(SaveData::Character{}).slotId;

        const nlohmann::json* backgroundLayout = AssetLoader::GetUI("Background");
        if (!backgroundLayout) return false;
        Node* root = Node::Create("MainCanvas");
        root->AddComponent<Canvas>();
        Node* backgroundNode = LayoutLoader::Instantiate(*backgroundLayout, root, "Background");
        Node* characterRoot = Node::Create("CharacterRoot", root);
        characterRoot->Rect().SetSizeDelta({ScreenW, ScreenH});
        characterRoot->Rect().SetLocalScale({0.5f, 0.5f});
        canvas = root->AddComponent<MainCanvas>();
        canvas->background = backgroundNode ? backgroundNode->GetComponent<Background>() : nullptr;
        canvas->characterRoot = characterRoot;
        if (!canvas->background.Get()) return false;
        // The main scene starts the studio in its first frame, on the empty "Entities.gd".
        Frame();
        return canvas->PlacedCharacters().empty();
    }

    // Replaces "Entities.gd" by one of `count` placed characters spread over the studio.
    bool WriteEntities(int count) {
        std::vector<SaveDataEntity> entities(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) {
            SaveDataEntity& e = entities[static_cast<size_t>(i)];
            e.typeId = slotId;
            e.positionX = static_cast<float>((i * 197) % 3400 - 1700);
            e.positionY = static_cast<float>((i * 113) % 1800 - 900);
            e.scaleX = e.scaleY = 0.3f;
        }
        std::string error;
        return PlacedObjectsFile::Write(SaveData::PlacedObjectsPath(), entities, error);
    }

    // The app's start of the studio: the save data read, the placed characters made, and the
    // first frame.
    void Start() {
        SaveData::Instance()->Load();
        canvas->Initialize();
        Frame();
    }

    // Moves the first placed character by a point, as a drag does; `store` stores the studio as
    // the drag's end does. Then a frame.
    void MoveFrame(bool store) {
        Entity* moved = canvas->PlacedCharacters().front();
        const Vec2 p = moved->GetNode()->Rect().AnchoredPosition();
        moved->GetNode()->Rect().SetAnchoredPosition({p.x + (p.x > 0 ? -1.0f : 1.0f), p.y});
        if (store) canvas->SaveEntities();
        Frame();
    }

    // Empties the studio and lets the removed characters go.
    void Clear() {
        canvas->ResetEntities();
        Frame();
    }

    void Frame() {
        World::Instance().RunUpdate();
        World::Instance().RunLateUpdate();
        Renderer::DrawFrame();
        uint32_t pixel;
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(window.Get(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    }
};

// The medians of one size's starts and frame runs.
struct Side {
    std::vector<double> starts, frames;
};

}  // namespace

int main() {
    if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Studio studio;
    if (!studio.Build()) {
        std::printf("placed entities: no renderer or packages\n");
        return 1;
    }
    Side sides[2];
    const int counts[2] = {SmallCount, LargeCount};
    auto run = [&](int side) {
        if (!studio.WriteEntities(counts[side])) return false;
        sides[side].starts.push_back(Seconds([&] { studio.Start(); }));
        sides[side].frames.push_back(Seconds([&] {
            for (int i = 0; i < FrameCount; ++i) studio.Frame();
        }));
        const size_t placed = studio.canvas->PlacedCharacters().size();
        studio.Clear();
        return placed == static_cast<size_t>(counts[side]);
    };
    bool placedAll = run(0) && run(1);
    sides[0] = sides[1] = {};
    for (int round = 0; round < Rounds; ++round)
        for (int k = 0; k < 2; ++k) placedAll = run(round % 2 == 0 ? k : 1 - k) && placedAll;
    if (!placedAll) {
        std::printf("placed entities: a start did not place every entry\n");
        return 1;
    }
    bool ok = true;
    const char* what[2] = {"start", "60 frames after it"};
    for (int part = 0; part < 2; ++part) {
        const double small =
            bench::Comparison::Median(part == 0 ? sides[0].starts : sides[0].frames);
        const double large =
            bench::Comparison::Median(part == 0 ? sides[1].starts : sides[1].frames);
        std::printf("%s, %d entries: median %.3f ms\n", what[part], LargeCount, large * 1000);
        std::printf("%s, %d entries: median %.3f ms\n", what[part], SmallCount, small * 1000);
        std::printf("(%d rounds, sizes alternated)\n", Rounds);
        std::printf("%d entries / %d entries: %s\n\n", LargeCount, SmallCount,
                    bench::Comparison::VerdictLine(large / small, LinearTarget).c_str());
        ok = large / small <= LinearTarget && ok;
    }
    const double largeStart = bench::Comparison::Median(sides[1].starts);
    std::printf("start of %d entries / 1 s: %s\n\n", LargeCount,
                bench::Comparison::VerdictLine(largeStart / LargeStartSeconds, 1.0).c_str());
    ok = largeStart <= LargeStartSeconds && ok;

    // A change in the studio of the small size: its "Entities.gd" is written off the frame.
    if (!studio.WriteEntities(SmallCount)) return 1;
    studio.Start();
    bench::Comparison change("frame that moves a placed character and stores the studio",
                             "frame that moves it without storing", ChangeTarget);
    change.Run(
        ChangeRounds, [&] { studio.MoveFrame(true); }, [&] { studio.MoveFrame(false); });
    std::printf("(%d placed characters)\n", SmallCount);
    ok = change.Report() && ok;
    const bool stored = SaveData::Instance()->WaitForPlacedObjects();
    if (!stored) std::printf("the studio could not be stored\n");
    return ok && stored ? 0 : 1;
}
