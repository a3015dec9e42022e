// Cost of the colour-variation kernel: one bake of a 1024x1024 sprite with two masks against
// one SDL_ConvertPixels pass over the same pixels, both on one thread, the threaded bake against
// the conversion split over as many threads and against the bake on one thread (threads may
// never make it slower); and a frame of coloured images in which
// no material input changed (it must bake nothing).

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/Comparison.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialBaker.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

constexpr int Size = 1024;

// A painted part: grey tones with dark outlines and soft edges; and its key mask.
std::shared_ptr<Texture> PaintedPage() {
    std::vector<uint8_t> px(static_cast<size_t>(Size) * Size * 4);
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * Size + x) * 4];
            // Lines three pixels wide at every 64th column and row, which makes 16 of them each
            // way.
            const bool line = x % 64 < 3 || y % 64 < 3;
            // Tones run from 150 to 249, so the sum fits a byte; x = 10, y = 100 gives 150 + 10 =
            // 160.
            const uint8_t tone = line ? 30 : static_cast<uint8_t>(150 + (x + y) % 100);
            p[0] = p[1] = p[2] = tone;
            p[3] = (x + y) % 200 == 0 ? 128 : 255;
        }
    return std::make_shared<Texture>("part", Size, Size, std::move(px));
}

std::shared_ptr<Texture> KeyPage() {
    std::vector<uint8_t> px(static_cast<size_t>(Size) * Size * 4);
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * Size + x) * 4];
            // Blocks of 128 pixels numbered along diagonals, so that the mask holds red, green,
            // blue, red with green, green with blue, and a clear black region. At x = 300, y = 700
            // the region is (2 + 5) % 6 = 1, pure green.
            const int region = (x / 128 + y / 128) % 6;
            p[0] = region == 0 || region == 3 ? 255 : 0;
            p[1] = region == 1 || region == 3 || region == 4 ? 255 : 0;
            p[2] = region == 2 || region == 4 ? 255 : 0;
            p[3] = region == 5 ? 0 : 255;
        }
    return std::make_shared<Texture>("part_sub", Size, Size, std::move(px));
}

// A colour-variation material with both masks, as the part renderers set it up.
std::unique_ptr<Material> VariationMaterial(const std::shared_ptr<Texture>& part,
                                            const std::shared_ptr<Texture>& key) {
    auto m = std::make_unique<Material>(Material::ColorVariation);
    m->SetTexture("_Color1Tex", part);
    m->SetVector("_Color1TexAtlasOffset", {0, 0, 1, 1});
    m->SetVector("_Color1TexAtlasRect", {0, 1, 0, 1});
    m->SetTexture("_Color2Tex", key);
    m->SetVector("_Color2TexAtlasOffset", {0, 0, 1, 1});
    m->SetVector("_Color2TexAtlasRect", {0, 1, 0, 1});
    m->SetColor("_Color1", {0.97f, 0.66f, 0.75f, 1});
    m->SetColor("_Color2", {0.29f, 0.35f, 0.53f, 1});
    m->SetColor("_Color3", {0.48f, 0.35f, 0.28f, 1});
    m->SetColor("_Color4", {0.22f, 0.37f, 0.57f, 1});
    m->SetColor("_Color5", {1.00f, 0.76f, 0.31f, 1});
    m->SetColor("_Color6", {0.71f, 0.82f, 0.42f, 1});
    return m;
}

// Pages and material are built outside the loop, so only the bake is timed. main sets its thread
// limits after the registered benchmarks have run, so this one uses the baker's initial limit.
void BM_ColorVariationBake1024(benchmark::State& state) {
    auto part = PaintedPage();
    auto key = KeyPage();
    Sprite sprite("part", part, {0, 0, Size, Size}, {0, 0}, {Size, Size});
    auto material = VariationMaterial(part, key);
    for (auto _ : state) {
        auto baked = MaterialBaker::Bake(sprite, *material);
        benchmark::DoNotOptimize(baked->Pixels().data());
    }
    // One item is one pixel, 1,048,576 for each iteration, so the reported rate is pixels per
    // second.
    state.SetItemsProcessed(state.iterations() * Size * Size);
}

void BM_ConvertPixels1024(benchmark::State& state) {
    auto part = PaintedPage();
    std::vector<uint8_t> out(static_cast<size_t>(Size) * Size * 4);
    for (auto _ : state) {
        // The two formats order their channels differently, so every pixel has to be rearranged
        // and the pass is more than a memory copy. The pitches are in bytes: 4096 a row.
        SDL_ConvertPixels(Size, Size, SDL_PIXELFORMAT_RGBA32, part->Pixels().data(), Size * 4,
                          SDL_PIXELFORMAT_ARGB8888, out.data(), Size * 4);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * Size * Size);
}

// 300 coloured images drawn frame after frame with unchanged materials: the bake check only.
void BM_FrameWithNoChangedInputs(benchmark::State& state) {
    // The library may call this function several times while it settles on an iteration count, so
    // each call starts from an empty world and builds its own images.
    World::Reset();
    auto part = PaintedPage();
    auto key = KeyPage();
    std::vector<Image*> images;
    for (int i = 0; i < 300; ++i) {
        Node* n = Node::Create("I");
        auto* image = n->AddComponent<Image>();
        // Walks the 8 by 8 cells of the page and starts over after 64 images: i = 77 gives x = 5 *
        // 128 = 640 and y = 1 * 128 = 128.
        const float x = static_cast<float>((i % 8) * 128),
                    y = static_cast<float>((i / 8 % 8) * 128);
        image->SetSprite(std::make_shared<Sprite>("part", part, engine::Rect{x, y, 128, 128},
                                                  Vec2{0, 0}, Vec2{128, 128}));
        image->SetMaterial(VariationMaterial(part, key));
        // A different red for each image keeps their inputs distinct even where they share a cell,
        // as images 0 and 64 do.
        image->GetMaterial()->SetColor("_Color1", {i / 300.0f, 0.5f, 0.5f, 1});
        images.push_back(image);
    }
    // Draws every image once before the count is read, so that the first bakes, which are
    // expected, stay out of the result.
    RenderContext warm(nullptr, RenderContext::ViewTransform({0, 0, 1920, 1080}, {1920, 1080}));
    for (Image* image : images) image->Draw(warm);
    const uint64_t before = MaterialBaker::BakeCount();
    for (auto _ : state) {
        // A new context for each frame keeps vertices of earlier frames from piling up.
        RenderContext context(nullptr,
                              RenderContext::ViewTransform({0, 0, 1920, 1080}, {1920, 1080}));
        for (Image* image : images) {
            // What the add-colour and dimming code does every frame: set the same values again.
            image->GetMaterial()->SetColor("_Color2", {0.29f, 0.35f, 0.53f, 1});
            image->Draw(context);
        }
        benchmark::DoNotOptimize(context.PendingVertices().data());
    }
    const uint64_t bakes = MaterialBaker::BakeCount() - before;
    state.counters["bakes_per_frame"] =
        static_cast<double>(bakes) / static_cast<double>(state.iterations());
    // Marks this benchmark as failed in the library's report; the exit code of main depends on the
    // comparisons alone.
    if (bakes != 0) state.SkipWithError("a frame without changed inputs baked");
    World::Reset();
}

BENCHMARK(BM_ColorVariationBake1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConvertPixels1024)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWithNoChangedInputs)->Unit(benchmark::kMicrosecond);

// One SDL_ConvertPixels pass over `part` into `out`, its rows split over `threads` threads.
void ConvertRows(const Texture& part, std::vector<uint8_t>& out, int threads) {
    // Rounds up so that there are never more slices than threads: 3 threads give a step of 342 and
    // slices of 342, 342 and 340 rows. `threads` must be at least 1.
    const int step = (Size + threads - 1) / threads;
    auto convert = [&](int y0) {
        const int rows = std::min(step, Size - y0);
        const size_t offset = static_cast<size_t>(y0) * Size * 4;
        SDL_ConvertPixels(Size, rows, SDL_PIXELFORMAT_RGBA32, part.Pixels().data() + offset,
                          Size * 4, SDL_PIXELFORMAT_ARGB8888, out.data() + offset, Size * 4);
    };
    std::vector<std::thread> workers;
    // The calling thread takes the first slice itself, so workers start at the second; with one
    // thread the step is 1024 and none is started. Slices share no rows of `out`, so no lock is
    // needed.
    for (int y0 = step; y0 < Size; y0 += step) workers.emplace_back(convert, y0);
    convert(0);
    // Must finish before returning: the workers use locals of this function by reference, and
    // destroying a thread that was not joined ends the program.
    for (auto& worker : workers) worker.join();
}

}  // namespace

int main(int argc, char** argv) {
    Log::SetConsole(false);
    // Removes the library's own flags from argv; whatever is left counts as unrecognized and ends
    // the run.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    auto part = PaintedPage();
    auto key = KeyPage();
    Sprite sprite("part", part, {0, 0, Size, Size}, {0, 0}, {Size, Size});
    auto material = VariationMaterial(part, key);
    std::vector<uint8_t> out(static_cast<size_t>(Size) * Size * 4);
    auto bake = [&] {
        auto baked = MaterialBaker::Bake(sprite, *material);
        benchmark::DoNotOptimize(baked->Pixels().data());
    };

    // The limit is shared state of the baker and stays until set again, so each comparison sets
    // the one it needs.
    MaterialBaker::SetThreadLimit(1);
    std::printf("\nBakeBench: colour-variation bake of %dx%d with two masks, one thread\n", Size,
                Size);
    bench::Comparison single("bake, 1 thread", "SDL_ConvertPixels, 1 thread", 2.0);
    single.Run(61, bake, [&] { ConvertRows(*part, out, 1); });
    bool ok = single.Report();

    MaterialBaker::SetThreadLimit(0);
    // Asked after the limit is set to 0, this gives the thread count for a bake of this size, and
    // the conversion is split over the same number.
    const int threads = MaterialBaker::ThreadsFor(Size, Size);
    std::printf("\nBakeBench: the same bake on %d threads, the conversion split over %d threads\n",
                threads, threads);
    bench::Comparison threaded("bake, " + std::to_string(threads) + " threads",
                               "SDL_ConvertPixels, " + std::to_string(threads) + " threads", 2.0);
    threaded.Run(61, bake, [&] { ConvertRows(*part, out, threads); });
    // Report stands left of && so that it runs, and prints, even when an earlier comparison has
    // failed.
    ok = threaded.Report() && ok;

    // Threads must never cost time, even when the machine has no core to spare for them.
    std::printf("\nBakeBench: the bake on %d threads against the bake on one\n", threads);
    bench::Comparison againstOne("bake, " + std::to_string(threads) + " threads", "bake, 1 thread",
                                 1.0);
    // Both sides set the limit themselves, so each bakes with its own thread count in whatever
    // order they are called.
    againstOne.Run(
        61,
        [&] {
            MaterialBaker::SetThreadLimit(0);
            bake();
        },
        [&] {
            MaterialBaker::SetThreadLimit(1);
            bake();
        });
    ok = againstOne.Report() && ok;
    return ok ? 0 : 1;
}
