// Listing a catalogue category, built from the shipped packages with the sub-menu layout the app
// uses. Two parts lists share one parts table in which one category holds 2 000 generated rows
// and another 20 000; listing ten times the rows, with the layout pass that places them, may take
// at most eleven times as long (the two lists alternated, each shown alone, and each listing
// changing category first so that every widget is set up again), and the listing of 20 000 with
// its layout pass must fit in one frame of 16.7 ms. Then one frame that
// lists the shipped largest background category after another one, with the layout pass and the
// draw calls, against the frame budget of 16.7 ms. The frame is not read back: on this machine the
// GL driver rasterises in software, and that time is the screen's, not the catalogue's.

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/MainScene.h"
#include "bench/support/Comparison.h"
#include "bench/support/HiddenWindow.h"
#include "bench/support/ShippedContent.h"
#include "data/AssetLoader.h"
#include "data/BackgroundData.h"
#include "data/PartsData.h"
#include "editor_ui/BackgroundItems.h"
#include "editor_ui/PartsItems.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasScaler.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

constexpr int ScreenW = 1920, ScreenH = 1080;
constexpr int SmallRows = 2000, LargeRows = 20000;
// Ten times the rows may take this many times as long.
constexpr double LinearTarget = 11.0;
// One frame at 60 frames a second.
constexpr double FrameSeconds = 1.0 / 60.0;

// The generated categories and the category each list shows between two timed listings.
constexpr PartType SmallType = PartType::Hat, LargeType = PartType::Top, OtherType = PartType::Eye;

// `count` rows of `type` with ids from `firstId`, every seventh priced and every eleventh new,
// drawn with the icon of the first shipped row of that type.
std::string GeneratedRows(PartType type, int firstId, int count) {
    const PartsData* model = nullptr;
    for (int i = 0; i < PartsData::Size() && !model; ++i)
        if (PartsData::At(i)->PartType == type) model = PartsData::At(i);
    if (!model) return {};
    std::string rows;
    for (int i = 0; i < count; ++i) {
        rows += std::to_string(firstId + i) + "," + model->IconName + "," + model->ResourceName +
                "," + std::string(PartTypeNames[static_cast<size_t>(type)]) + ",0,0,0,0," +
                (i % 7 == 0 ? "60" : "0") + "," + (i % 11 == 0 ? "1" : "0") + ",0,0,0,0,0,0\n";
    }
    return rows;
}

struct Catalogue {
    bench::HiddenWindow window;
    PartsItems* small = nullptr;
    PartsItems* large = nullptr;
    BackgroundItems* backgrounds = nullptr;
    // Seconds of the listing alone and of the layout pass after it, for each timed listing of
    // the small and the large list.
    std::vector<double> listingSeconds[2], layoutSeconds[2];
    // One sub-menu per list, and the list each holds.
    std::vector<Node*> menus;
    std::vector<const void*> lists;
    int largestShipped = 0;
    BackgroundType largestShippedType = BackgroundType::Object;

    bool Build() {
        if (!window.Open(ScreenW, ScreenH)) return false;
        // As in the app's window.
        Renderer::SetDecodeInBackground(true);

        bench::OpenShippedContent();

        // The shipped background table's largest category.
        int counts[4] = {};
        for (int i = 0; i < BackgroundData::Size(); ++i)
            if (BackgroundData::At(i)->TypeId != 0)
                ++counts[static_cast<int>(BackgroundData::At(i)->BackgroundType)];
        for (int type = 0; type < 4; ++type)
            if (counts[type] > largestShipped) {
                largestShipped = counts[type];
                largestShippedType = static_cast<BackgroundType>(type);
            }

        const nlohmann::json* subMenu = AssetLoader::GetUI("SubMenu");
        if (!subMenu) return false;
        Node* root = Node::Create("UICanvas");
        root->AddComponent<Canvas>();
        root->AddComponent<CanvasScaler>()->SetReferenceResolution({ScreenW, ScreenH});
        for (int i = 0; i < 3; ++i) {
            Node* menu = LayoutLoader::Instantiate(*subMenu, root, "SubMenu");
            if (!menu) return false;
            menu->FindDescendant("CharacterSelector")->SetActive(false);
            menu->FindDescendant(i < 2 ? "PartsSelector" : "ObjectsSelector")->SetActive(true);
            menus.push_back(menu);
        }
        small = menus[0]->GetComponentInChildren<PartsItems>(true);
        large = menus[1]->GetComponentInChildren<PartsItems>(true);
        backgrounds = menus[2]->GetComponentInChildren<BackgroundItems>(true);
        lists = {small, large, backgrounds};
        if (!small || !large || !backgrounds) return false;
        // The lists ask the main scene for the editing character; made here (it loads the
        // shipped tables when it wakes), the generated rows join the parts table after it.
        MainScene::Instance();
        const std::optional<std::string> shipped = AssetLoader::GetTable("PartsData");
        if (!shipped) return false;
        std::string table = *shipped;
        if (!table.empty() && table.back() != '\n') table += '\n';
        table += GeneratedRows(SmallType, 70000000, SmallRows);
        table += GeneratedRows(LargeType, 80000000, LargeRows);
        if (!PartsData::LoadData(table)) return false;

        return true;
    }

    // The layout pass of a frame.
    static void Layout() {
        World::Instance().RunUpdate();
        World::Instance().RunLateUpdate();
    }

    // Shows the sub-menu that holds `list` (small, large or the background list) alone.
    void ShowAlone(const void* list) {
        for (size_t i = 0; i < menus.size(); ++i) menus[i]->SetActive(lists[i] == list);
    }

    // Lists `type` in `list` after another category, so that every widget is set up again; only
    // the second listing and its layout pass are timed (their sum returned), with the other list
    // hidden.
    double TimedListing(PartsItems* list, PartType type) {
        ShowAlone(list);
        list->ShowItems(static_cast<int32_t>(OtherType));
        Layout();
        const auto start = std::chrono::steady_clock::now();
        list->ShowItems(static_cast<int32_t>(type));
        const auto listed = std::chrono::steady_clock::now();
        Layout();
        const auto laidOut = std::chrono::steady_clock::now();
        const int side = list == small ? 0 : 1;
        listingSeconds[side].push_back(std::chrono::duration<double>(listed - start).count());
        layoutSeconds[side].push_back(std::chrono::duration<double>(laidOut - listed).count());
        return std::chrono::duration<double>(laidOut - start).count();
    }

    // One whole frame that lists the shipped largest background category after another one.
    // One whole frame that lists the shipped largest background category, after a frame that
    // listed another category (`afterOther`) or the same one.
    double TimedBackgroundFrame(bool afterOther) {
        ShowAlone(backgrounds);
        const auto other = largestShippedType == BackgroundType::Alphabet
                               ? BackgroundType::TextBox
                               : BackgroundType::Alphabet;
        backgrounds->ShowItems(static_cast<int32_t>(afterOther ? other : largestShippedType));
        Layout();
        Renderer::DrawFrame();
        const auto start = std::chrono::steady_clock::now();
        backgrounds->ShowItems(static_cast<int32_t>(largestShippedType));
        Layout();
        Renderer::DrawFrame();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

// Runs `timed` once per call of the comparison's side and keeps only its own seconds, so that the
// untimed category change before it does not count.
struct Side {
    std::vector<double> seconds;
    double Median() const { return bench::Comparison::Median(seconds); }
};

}  // namespace

int main() {
    if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Catalogue catalogue;
    if (!catalogue.Build()) {
        std::printf("catalogue listing: no renderer or packages\n");
        return 1;
    }

    constexpr int Rounds = 15;
    Side small, large;
    // Both pools grow to their category first.
    catalogue.TimedListing(catalogue.small, SmallType);
    catalogue.TimedListing(catalogue.large, LargeType);
    for (int round = 0; round < Rounds; ++round) {
        if (round % 2 == 0) {
            small.seconds.push_back(catalogue.TimedListing(catalogue.small, SmallType));
            large.seconds.push_back(catalogue.TimedListing(catalogue.large, LargeType));
        } else {
            large.seconds.push_back(catalogue.TimedListing(catalogue.large, LargeType));
            small.seconds.push_back(catalogue.TimedListing(catalogue.small, SmallType));
        }
    }
    const int rows[2] = {SmallRows, LargeRows};
    for (int side : {1, 0})
        std::printf(
            "listing %d rows with its layout pass: median %.3f ms (listing %.3f ms, layout %.3f "
            "ms)\n",
            rows[side], (side ? large : small).Median() * 1000,
            bench::Comparison::Median(catalogue.listingSeconds[side]) * 1000,
            bench::Comparison::Median(catalogue.layoutSeconds[side]) * 1000);
    std::printf("(%d rounds, sides alternated; %d rows in the parts table)\n", Rounds,
                PartsData::Size());
    const double linearRatio = large.Median() / small.Median();
    bool ok = linearRatio <= LinearTarget;
    std::printf("%d rows / %d rows: %s\n", LargeRows, SmallRows,
                bench::Comparison::VerdictLine(linearRatio, LinearTarget).c_str());
    const double largeFrameRatio = large.Median() / FrameSeconds;
    ok = largeFrameRatio <= 1.0 && ok;
    std::printf("%d rows with the layout pass / 16.7 ms: %s\n\n", LargeRows,
                bench::Comparison::VerdictLine(largeFrameRatio, 1.0).c_str());

    // After another category the icon pages of this one may have to be decoded again (the
    // renderer gives up pages that the last frame did not draw); listed again, they are in memory.
    constexpr int FrameRounds = 61;
    const std::string category(
        BackgroundTypeNames[static_cast<size_t>(catalogue.largestShippedType)]);
    const std::string graphics = catalogue.window.Name();
    for (const bool afterOther : {true, false}) {
        Side frames;
        catalogue.TimedBackgroundFrame(afterOther);
        for (int round = 0; round < FrameRounds; ++round)
            frames.seconds.push_back(catalogue.TimedBackgroundFrame(afterOther));
        const double worst = *std::max_element(frames.seconds.begin(), frames.seconds.end());
        std::printf(
            "a frame listing the shipped %s category (%d rows) %s: median %.3f ms, "
            "worst %.3f ms\n",
            category.c_str(), catalogue.largestShipped,
            afterOther ? "after another category" : "again", frames.Median() * 1000, worst * 1000);
        std::printf("(%d frames, drawn by %s)\n", FrameRounds, graphics.c_str());
        const double frameRatio = frames.Median() / FrameSeconds;
        ok = frameRatio <= 1.0 && ok;
        std::printf("frame / 16.7 ms: %s\n",
                    bench::Comparison::VerdictLine(frameRatio, 1.0).c_str());
    }
    return ok ? 0 : 1;
}
