// The two slot lists with 300 saved characters and 300 saved backgrounds (eleven objects and two
// text boxes each), built from the shipped packages with the sub-menu layout the app uses.
//
// - One Refresh of each list (the records set into the pooled widgets), and the frame in which a
//   list opens (its Refresh, the layout pass, the draw calls), against the frame budget of
//   16.7 ms.
// - Scrolling each list from top to bottom and back, 120 screen pixels a frame (a quick fling):
//   the engine's frame (update, layout, the previews and thumbnails that come into view, the
//   draw) against a bare SDL_RenderGeometry draw of the pictures of the same widgets that lie in
//   the list's viewport, frames alternated, both read back so that the GPU's work counts on both
//   sides. As in the app's window, rows whose pictures are not in memory yet are drawn once
//   worker threads have decoded them; neither side draws them before. Then the slowest engine frame
//   before its read-back against 16.7 ms: on this machine the GL driver rasterises in software, and
//   that time is the screen's, not the lists'.
// - Cost that stays flat: the same lists with 1 000 records of each kind against 10, each in a
//   child process of its own (alternated): the main thread's processor time of a frame with the
//   character list open and with both lists closed, target <= 1.2x, and the peak resident memory,
//   target <= +5 MiB.

#include <SDL.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/GameStatics.h"
#include "app/MainScene.h"
#include "bench/support/BareQuads.h"
#include "bench/support/BenchFolder.h"
#include "bench/support/Comparison.h"
#include "bench/support/HiddenWindow.h"
#include "bench/support/PopulatedSave.h"
#include "character/SampleCharacter.h"
#include "data/AssetLoader.h"
#include "data/BackgroundData.h"
#include "editor_ui/BackgroundSlots.h"
#include "editor_ui/CharacterSlots.h"
#include "editor_ui/SubMenu.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasScaler.h"
#include "engine/render/Graphic.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/services/Services.h"
#include "engine/widgets/ScrollRect.h"
#include "persistence/SaveBatch.h"
#include "persistence/SaveData.h"

using namespace engine;

namespace {

constexpr int ScreenW = 1920, ScreenH = 1080;
constexpr int RecordCount = 300;
// The long and the short store of the flat-cost comparison.
constexpr int ManyRecords = 1000, FewRecords = 10;
// A frame with 1 000 records against one with 10, and the memory those records may add.
constexpr double FlatFrameTarget = 1.2;
constexpr double FlatMemoryMiB = 5;
constexpr float ScrollStep = 120;
constexpr double FrameSeconds = 1.0 / 60.0;
// The engine's scroll frame against the bare draw of the same pictures.
constexpr double BareTarget = 1.5;

// Seconds `work` takes.
template <typename Work>
double Seconds(Work work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Processor seconds of this thread that `work` takes.
template <typename Work>
double CpuSeconds(Work work) {
    auto now = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
    };
    const double start = now();
    work();
    return now() - start;
}

struct Lists {
    bench::BenchFolder folder;
    bench::HiddenWindow window;
    SubMenu* subMenu = nullptr;
    CharacterSlots* characters = nullptr;
    BackgroundSlots* backgrounds = nullptr;

    bool Build(int records = RecordCount) {
        if (!window.Open(ScreenW, ScreenH)) return false;
        // As in the app's window.
        Renderer::SetDecodeInBackground(true);

        Services& services = Services::Get();
        services.folders.SetContentDir(MIMBREL_TEST_DATA_DIR);
        services.folders.SetDataDir(folder.Path());
        services.appInfo.SetSystemMemoryMB(4096);
        GameStatics::ResetAll();
        // The lists ask the main scene for the studio; it loads the packages when it wakes.
        MainScene::Instance();
        SaveData* saveData = SaveData::Instance();
        saveData->Load();
        FillStore(*saveData, records);

        const nlohmann::json* layout = AssetLoader::GetUI("SubMenu");
        if (!layout) return false;
        Node* root = Node::Create("UICanvas");
        root->AddComponent<Canvas>();
        root->AddComponent<CanvasScaler>()->SetReferenceResolution({ScreenW, ScreenH});
        Node* menu = LayoutLoader::Instantiate(*layout, root, "SubMenu");
        subMenu = menu ? menu->GetComponent<SubMenu>() : nullptr;
        if (!subMenu) return false;
        characters = menu->GetComponentInChildren<CharacterSlots>(true);
        backgrounds = menu->GetComponentInChildren<BackgroundSlots>(true);
        return characters && backgrounds;
    }

    // `records` characters (the sample with a part changed per record) and as many backgrounds of
    // eleven objects and two text boxes, stored through the game's slot operations.
    static void FillStore(SaveData& saveData, int records) {
        const SaveBatch batch;
        const bench::PopulatedSave::BackgroundRows rows =
            bench::PopulatedSave::SortedBackgroundRows();
        const auto& [objects, boxes, pictures] = rows;
        for (int i = 0; i < records; ++i) {
            SaveData::Character character = SampleCharacter::Record();
            character.slotId = 0;
            character.description = "Memo " + std::to_string(i);
            if (i % 2) character.partIds.erase(character.partIds.begin() + i % 5);
            saveData.SaveCharacterSlot(character);

            SaveData::Background background;
            background.backgroundImageId = pictures[i % pictures.size()]->TypeId;
            for (int k = 0; k < 13; ++k) {
                SaveData::Entity entity;
                const bool box = k >= 11;
                entity.typeId = box ? boxes[(i + k) % boxes.size()]->TypeId
                                    : objects[(i * 3 + k) % objects.size()]->TypeId;
                entity.positionX = static_cast<float>((k * 157 + i * 31) % 1600 - 800);
                entity.positionY = static_cast<float>((k * 97 + i * 17) % 800 - 400);
                entity.scaleX = entity.scaleY = 0.8f;
                entity.color = SerializableColor(Color{1, 1, 1, 1});
                if (box) entity.text = "Note " + std::to_string(i);
                background.entities.push_back(entity);
            }
            saveData.SaveBackgroundSlot(background);
        }
    }

    // A frame: update, layout, draw, and the GPU's work finished.
    void Frame() {
        World::Instance().RunUpdate();
        World::Instance().RunLateUpdate();
        Renderer::DrawFrame();
        Finish();
    }

    void Finish() {
        uint32_t pixel;
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(window.Get(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    }
};

// One list under test: how to show it and its scroll area.
struct ListCase {
    const char* name;
    void (SubMenu::*open)();
    Component* list;
};

// The scroll area around `list`.
ScrollRect* ScrollOf(Component* list) {
    for (Node* n = list->GetNode(); n; n = n->Parent())
        if (auto* scroll = n->GetComponent<ScrollRect>()) return scroll;
    return nullptr;
}

// Draws the pictures of the shown graphics under `list` that lie in `viewport` as bare quads.
void BareFrame(Lists& lists, Component* list, const Rect& viewport) {
    SDL_Renderer* renderer = lists.window.Get();
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect clip{static_cast<int>(viewport.x),
                        static_cast<int>(ScreenH - viewport.y - viewport.height),
                        static_cast<int>(viewport.width), static_cast<int>(viewport.height)};
    SDL_RenderSetClipRect(renderer, &clip);
    for (Image* image : list->GetNode()->GetComponentsInChildren<Image>(false)) {
        Vec4 uv;
        Texture* texture = image->PrepareSource(uv);
        // Pictures still being decoded in the background are not drawn on either side.
        if (!texture || !texture->DrawableNow()) continue;
        const Affine2D& m = image->GetNode()->Rect().WorldMatrix();
        const Rect r = image->PictureRect();
        const Vec2 p[4] = {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.height}),
                           m.Apply({r.x + r.width, r.y + r.height}), m.Apply({r.x + r.width, r.y})};
        float top = p[0].y, bottom = p[0].y;
        for (const Vec2& q : p) top = std::max(top, q.y), bottom = std::min(bottom, q.y);
        if (top < viewport.y || bottom > viewport.y + viewport.height) continue;
        const Color c = image->DrawColor();
        const SDL_Color color{static_cast<Uint8>(c.r * 255), static_cast<Uint8>(c.g * 255),
                              static_cast<Uint8>(c.b * 255), static_cast<Uint8>(c.a * 255)};
        bench::BareQuads::Send(renderer, *texture, m, r, uv, color, ScreenH);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    lists.Finish();
}

// The child of the flat-cost comparison: builds the lists with `records` records of each kind
// and prints the median processor time of the main thread's frame with the character list open
// and with both lists closed, and the process's peak resident memory.
int FlatChild(int records) {
    Lists lists;
    if (!lists.Build(records)) return 1;
    auto median = [&] {
        for (int i = 0; i < 20; ++i) lists.Frame();
        std::vector<double> frames;
        for (int i = 0; i < 200; ++i) {
            frames.push_back(CpuSeconds([&] {
                World::Instance().RunUpdate();
                World::Instance().RunLateUpdate();
                Renderer::DrawFrame();
            }));
            lists.Finish();
        }
        return bench::Comparison::Median(frames);
    };
    lists.subMenu->ToCharacterSelectMode();
    const double open = median();
    // The parts page: both lists closed.
    lists.subMenu->ToCharacterEditMode();
    const double closed = median();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("flat %.9f %.9f %ld\n", open, closed, usage.ru_maxrss);
    return 0;
}

// Runs the flat-cost child of `self` with `records` records; false when it fails.
bool RunFlatChild(const char* self, int records, double& open, double& closed, double& peakMiB) {
    const std::string command = std::string("'") + self + "' --flat " + std::to_string(records);
    FILE* child = popen(command.c_str(), "r");
    if (!child) return false;
    char line[256];
    long peakKiB = 0;
    bool read = false;
    while (std::fgets(line, sizeof line, child))
        if (std::sscanf(line, "flat %lf %lf %ld", &open, &closed, &peakKiB) == 3) read = true;
    const bool ok = pclose(child) == 0 && read;
    peakMiB = static_cast<double>(peakKiB) / 1024;
    return ok;
}

// The flat-cost comparison: children with many and few records, alternated.
bool FlatCost(const char* self) {
    constexpr int Rounds = 5;
    std::vector<double> manyOpen, fewOpen, manyClosed, fewClosed, manyPeak, fewPeak;
    for (int round = 0; round < Rounds; ++round) {
        for (int side = 0; side < 2; ++side) {
            const bool many = (round + side) % 2 == 0;
            double open = 0, closed = 0, peak = 0;
            if (!RunFlatChild(self, many ? ManyRecords : FewRecords, open, closed, peak)) {
                std::printf("flat cost: a child did not run\n");
                return false;
            }
            (many ? manyOpen : fewOpen).push_back(open);
            (many ? manyClosed : fewClosed).push_back(closed);
            (many ? manyPeak : fewPeak).push_back(peak);
        }
    }
    using bench::Comparison;
    const double openRatio = Comparison::Median(manyOpen) / Comparison::Median(fewOpen);
    const double closedRatio = Comparison::Median(manyClosed) / Comparison::Median(fewClosed);
    const double added = Comparison::Median(manyPeak) - Comparison::Median(fewPeak);
    std::printf("%d against %d records of each kind, %d children of each, alternated\n",
                ManyRecords, FewRecords, Rounds);
    std::printf("frame with the character list open, main thread: %.3f ms against %.3f ms\n",
                Comparison::Median(manyOpen) * 1000, Comparison::Median(fewOpen) * 1000);
    std::printf("open list frame, %d / %d records: %s\n", ManyRecords, FewRecords,
                Comparison::VerdictLine(openRatio, FlatFrameTarget).c_str());
    std::printf("frame with both lists closed, main thread: %.3f ms against %.3f ms\n",
                Comparison::Median(manyClosed) * 1000, Comparison::Median(fewClosed) * 1000);
    std::printf("closed list frame, %d / %d records: %s\n", ManyRecords, FewRecords,
                Comparison::VerdictLine(closedRatio, FlatFrameTarget).c_str());
    std::printf("peak resident memory: %.1f MiB against %.1f MiB\n", Comparison::Median(manyPeak),
                Comparison::Median(fewPeak));
    std::printf("memory the records add, MiB / %.0f MiB: %s\n", FlatMemoryMiB,
                Comparison::VerdictLine(added / FlatMemoryMiB, 1.0).c_str());
    return openRatio <= FlatFrameTarget && closedRatio <= FlatFrameTarget && added <= FlatMemoryMiB;
}

}  // namespace

int main(int argc, char** argv) {
    if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (argc == 3 && std::string(argv[1]) == "--flat") return FlatChild(std::atoi(argv[2]));
    Lists lists;
    if (!lists.Build()) {
        std::printf("slot lists: no renderer or packages\n");
        return 1;
    }
    const std::string graphics = lists.window.Name();
    bool ok = true;
    const ListCase cases[] = {
        {"character list", &SubMenu::ToCharacterSelectMode, lists.characters},
        {"background list", &SubMenu::ToBackgroundSelectMode, lists.backgrounds},
    };
    for (const ListCase& list : cases) {
        std::printf("%s, %d records, drawn by %s\n", list.name, RecordCount, graphics.c_str());
        // Opening: the pool grows once; then every opening sets the records again.
        (lists.subMenu->*list.open)();
        lists.Frame();
        constexpr int OpenRounds = 11;
        std::vector<double> refreshes, opens;
        for (int round = 0; round < OpenRounds; ++round) {
            if (list.list == lists.characters)
                refreshes.push_back(Seconds([&] { lists.characters->Refresh(); }));
            else
                refreshes.push_back(Seconds([&] { lists.backgrounds->Refresh(); }));
            lists.Frame();
            opens.push_back(Seconds([&] {
                (lists.subMenu->*list.open)();
                World::Instance().RunUpdate();
                World::Instance().RunLateUpdate();
                Renderer::DrawFrame();
            }));
            lists.Finish();
        }
        const double refresh = bench::Comparison::Median(refreshes);
        const double open = bench::Comparison::Median(opens);
        std::printf("one Refresh: median %.3f ms\n", refresh * 1000);
        std::printf("Refresh / 16.7 ms: %s\n",
                    bench::Comparison::VerdictLine(refresh / FrameSeconds, 1.0).c_str());
        std::printf("the frame that opens the list, before the read-back: median %.3f ms\n",
                    open * 1000);
        std::printf("opening frame / 16.7 ms: %s\n",
                    bench::Comparison::VerdictLine(open / FrameSeconds, 1.0).c_str());
        ok = ok && refresh <= FrameSeconds && open <= FrameSeconds;

        // Scrolling top to bottom and back from a fresh opening, so that every preview and
        // thumbnail comes into view after the records were set.
        ScrollRect* scroll = ScrollOf(list.list);
        Node* content = scroll ? scroll->Content() : nullptr;
        Node* viewportNode = scroll ? scroll->Viewport() : nullptr;
        if (!content || !viewportNode) {
            std::printf("%s: no scroll area\n", list.name);
            return 1;
        }
        scroll->SetInertia(false);
        (lists.subMenu->*list.open)();
        scroll->SetVerticalNormalizedPosition(1);
        lists.Frame();
        Vec2 corners[4];
        viewportNode->Rect().WorldCorners(corners);
        const Rect viewport{corners[0].x, corners[0].y, corners[2].x - corners[0].x,
                            corners[2].y - corners[0].y};
        const float scale = viewport.height / viewportNode->Rect().Size().y;
        const float travel = content->Rect().Size().y - viewportNode->Rect().Size().y;
        const int steps = static_cast<int>(travel * scale / ScrollStep);
        std::vector<double> engineFrames, bareFrames, engineWork;
        for (int frame = 0; frame < steps * 2; ++frame) {
            Vec2 position = content->Rect().AnchoredPosition();
            position.y += (frame < steps ? 1.0f : -1.0f) * ScrollStep / scale;
            double work = 0;
            auto engineSide = [&] {
                work = Seconds([&] {
                    content->Rect().SetAnchoredPosition(position);
                    World::Instance().RunUpdate();
                    World::Instance().RunLateUpdate();
                    Renderer::DrawFrame();
                });
                lists.Finish();
            };
            auto bareSide = [&] { BareFrame(lists, list.list, viewport); };
            double engineSeconds, bareSeconds;
            if (frame % 2 == 0) {
                engineSeconds = Seconds(engineSide);
                bareSeconds = Seconds(bareSide);
            } else {
                bareSeconds = Seconds(bareSide);
                engineSeconds = Seconds(engineSide);
            }
            engineFrames.push_back(engineSeconds);
            bareFrames.push_back(bareSeconds);
            engineWork.push_back(work);
        }
        const double engineMedian = bench::Comparison::Median(engineFrames);
        const double bareMedian = bench::Comparison::Median(bareFrames);
        std::sort(engineWork.begin(), engineWork.end());
        const double slowest = engineWork.back();
        const double percentile99 = engineWork[engineWork.size() * 99 / 100];
        std::printf("scroll frame, read back: median %.3f ms\n", engineMedian * 1000);
        std::printf("bare draw of the same widgets, read back: median %.3f ms\n",
                    bareMedian * 1000);
        std::printf("(%d frames of %.0f px, sides alternated)\n", steps * 2, ScrollStep);
        std::printf("scroll frame / bare draw: %s\n",
                    bench::Comparison::VerdictLine(engineMedian / bareMedian, BareTarget).c_str());
        std::printf(
            "scroll frame before the read-back: median %.3f ms, 99th percentile %.3f ms, "
            "slowest %.3f ms\n",
            bench::Comparison::Median(engineWork) * 1000, percentile99 * 1000, slowest * 1000);
        std::printf("slowest scroll frame / 16.7 ms: %s\n\n",
                    bench::Comparison::VerdictLine(slowest / FrameSeconds, 1.0).c_str());
        std::fflush(stdout);
        ok = ok && engineMedian <= bareMedian * BareTarget && slowest <= FrameSeconds;
    }
    std::fflush(stdout);
    ok = FlatCost(argv[0]) && ok;
    std::fflush(stdout);
    return ok ? 0 : 1;
}
