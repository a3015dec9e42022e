// Showing a multiple draw's result: the popup built from the shipped layout opens with ten
// colour-variation prizes (each prize widget dresses its preview figure), its window shows as at
// the end of the box animation, and one frame is drawn,
// which bakes the ten recoloured part pictures. Two sets of ten prizes take turns, so that every
// opening bakes anew. It may take at most 1.5 times as long as the ten bakes alone, run directly
// on the pictures and materials the opening left on the prize figures.

#include <SDL.h>

#include <cstdio>
#include <vector>

#include "app/GameBoot.h"
#include "app/MainScene.h"
#include "bench/support/Comparison.h"
#include "bench/support/HiddenWindow.h"
#include "bench/support/ShippedContent.h"
#include "character/Character.h"
#include "character/Parts.h"
#include "data/AssetLoader.h"
#include "data/ColorVariationData.h"
#include "data/PartsData.h"
#include "economy/RandomBoxMultiResult.h"
#include "economy/RandomBoxPrize.h"
#include "economy/RandomBoxResultItem.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasScaler.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialBaker.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

constexpr int ScreenW = 1920, ScreenH = 1080;
constexpr double Target = 1.5;
constexpr size_t PrizeCount = 10;

// Random-box variations of the shipped table split into two sets of ten, each prize a part of
// its own within its set where the table allows.
bool PrizeSets(std::vector<RandomBoxPrize> (&sets)[2]) {
    std::vector<const ColorVariationData*> rows;
    for (int i = 0; i < ColorVariationData::Size(); ++i)
        if (const ColorVariationData* row = ColorVariationData::At(i);
            row->IsRandomBox && PartsData::Find(row->PartTypeId))
            rows.push_back(row);
    if (rows.size() < 2 * PrizeCount) return false;
    for (size_t i = 0; i < 2 * PrizeCount; ++i) {
        // Every other row: the two sets interleave, so each holds variations of many parts.
        const ColorVariationData* row = rows[i % 2 == 0 ? i / 2 : rows.size() - 1 - i / 2];
        RandomBoxPrize prize;
        prize.id = row->ColorVariationId;
        prize.partTypeId = row->PartTypeId;
        prize.newItem = true;
        sets[i % 2].push_back(prize);
    }
    return true;
}

// The layout pass and the drawn frame.
void Frame() {
    World::Instance().RunUpdate();
    World::Instance().RunLateUpdate();
    Renderer::DrawFrame();
}

}  // namespace

int main() {
    if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    bench::HiddenWindow window;
    if (!window.Open(ScreenW, ScreenH)) {
        std::printf("random-box result: no renderer\n");
        return 1;
    }
    bench::OpenShippedContent();
    // The popup includes its prize widgets and their figures from the packages.
    GameBoot::Configure();
    MainScene::Instance();
    const nlohmann::json* layout = AssetLoader::GetUI("RandomBoxMultiResult");
    std::vector<RandomBoxPrize> sets[2];
    if (!layout || !PrizeSets(sets)) {
        std::printf("random-box result: no layout or too few prizes in the tables\n");
        return 1;
    }
    Node* root = Node::Create("PopupCanvas");
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>()->SetReferenceResolution({ScreenW, ScreenH});
    Node* node = LayoutLoader::Instantiate(*layout, root, "RandomBoxMultiResult");
    RandomBoxMultiResult* result = node ? node->GetComponent<RandomBoxMultiResult>() : nullptr;
    if (!result || result->items.size() < PrizeCount) {
        std::printf("random-box result: the popup did not build (%d prize widgets)\n",
                    result ? static_cast<int>(result->items.size()) : -1);
        return 1;
    }

    size_t turn = 0;
    const auto open = [&] {
        result->Open(sets[turn++ % 2], false);
        // The window with the prizes, as when the capsule has opened.
        result->OnAnimationEnd();
        Frame();
    };
    // The bakes the last opening needed: each prize part's picture with its variation material.
    const auto bake = [&] {
        for (size_t i = 0; i < PrizeCount; ++i) {
            RandomBoxResultItem* widget = result->items[i].Get();
            Character* figure = widget ? widget->character.Get() : nullptr;
            const PartsData* part = PartsData::Find(sets[(turn + 1) % 2][i].partTypeId);
            Parts* layer = figure && part ? figure->GetPartItem(part->PartType) : nullptr;
            Image* image = layer ? layer->image.Get() : nullptr;
            if (!image || !image->GetSprite() || !image->GetMaterial()) continue;
            auto baked = MaterialBaker::Bake(*image->GetSprite(), *image->GetMaterial());
            if (!baked) std::printf("random-box result: a bake gave nothing\n");
        }
    };
    open();
    MaterialBaker::ResetBakeCount();
    open();
    std::printf("RandomBoxResultBench: %d bakes in one opening of %zu prizes (%s)\n",
                static_cast<int>(MaterialBaker::BakeCount()), PrizeCount, window.Name().c_str());

    bench::Comparison comparison("multiple result, 10 prizes, one frame", "ten variation bakes",
                                 Target);
    comparison.Run(31, open, bake);
    return comparison.Report() ? 0 : 1;
}
