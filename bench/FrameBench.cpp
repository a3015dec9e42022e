// Frame cost of the engine's drawing: update, layout and drawing of 2000 images (30 dressed
// figures' layers, hair and clothes through colour materials, plus rotated and scaled objects)
// against the same quads sent with bare SDL_RenderGeometry calls, in the same run on the same
// renderer. Judged on the main thread's processor time: the GL driver of this machine rasterises
// in software on threads of its own, and that time is the screen's, the same on both sides.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "bench/support/BareQuads.h"
#include "bench/support/Comparison.h"
#include "bench/support/HiddenWindow.h"
#include "engine/assets/Package.h"
#include "engine/core/Log.h"
#include "engine/render/AtlasRegistry.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// Builds one scene of nodes and images on first use, keeps it for the whole run and draws it in
// two ways. Build also records a flat list of quads from the finished images, so the bare route
// has textures, colours and rectangles ready and reads only the node matrices anew. Both routes
// start with Animate and end with Finish, which keeps their times comparable. The registered
// benchmarks run them separately; main then pairs them in a Comparison, whose report decides the
// exit code.
constexpr int FigureCount = 30;
// Build makes 30 x 20 = 600 layer images and then 1400 objects to reach this total, which
// RunFrames also uses as its item count.
constexpr int ImageCount = 2000;
constexpr int ScreenW = 1920, ScreenH = 1080;

// The layers of one dressed figure, back to front.
const char* const FigureLayers[] = {
    "back_010",       "hair_back_010",  "body",     "underwear_001", "shoe_040",
    "bottom_030",     "arms",           "top_020",  "top_020_arm",   "outer_010",
    "outer_010_base", "head",           "deco_010", "eye_010",       "brow_010",
    "mouth_010",      "hair_front_010", "hat_030",  "acc_010",       "acc_020"};

// The shared scene: a window, its renderer, the figures and objects.
struct FrameScene {
    bench::HiddenWindow window;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<Package> package;
    std::shared_ptr<SpriteAtlas> atlas;
    std::vector<Node*> figures;
    std::vector<Node*> objects;
    std::vector<Image*> images;
    bench::BareQuads quads;
    std::string graphics;
    int frame = 0;

    bool Build() {
        if (!window.Open(ScreenW, ScreenH, true)) return false;
        renderer = window.Get();
        graphics = window.Name();

        package = Package::Open(std::string(MIMBREL_TEST_DATA_DIR) + "/parts.hd");
        if (package) atlas = SpriteAtlas::FromPackage(*package, "Parts");
        if (!atlas || atlas->SpriteCount() == 0) atlas = SyntheticAtlas();
        AtlasRegistry::Register(atlas);
        const auto names = atlas->SpriteNames();

        Node* canvas = Node::Create("Canvas");
        canvas->AddComponent<Canvas>();
        int made = 0;
        for (int f = 0; f < FigureCount; ++f) {
            Node* fig = Node::Create("Figure", canvas);
            fig->Rect().SetAnchorMin({0, 0});
            fig->Rect().SetAnchorMax({0, 0});
            fig->Rect().SetSizeDelta({800, 1200});
            fig->Rect().SetAnchoredPosition(
                {120.0f + (f % 10) * 185.0f, 200.0f + (f / 10) * 330.0f});
            fig->Rect().SetLocalScale({f % 3 == 0 ? -0.3f : 0.3f, 0.3f});
            figures.push_back(fig);
            for (const char* layer : FigureLayers) {
                auto sprite = atlas->GetSprite(layer);
                if (!sprite) sprite = atlas->GetSprite(names[made % names.size()]);
                Node* n = Node::Create(layer, fig);
                n->Rect().Stretch();
                auto* image = n->AddComponent<Image>();
                image->SetSprite(sprite);
                Colour(image, layer, f);
                images.push_back(image);
                ++made;
            }
        }
        for (int i = 0; made < ImageCount; ++i, ++made) {
            Node* n = Node::Create("Object", canvas);
            n->Rect().SetAnchorMin({0, 0});
            n->Rect().SetAnchorMax({0, 0});
            n->Rect().SetAnchoredPosition(
                {static_cast<float>((i * 97) % ScreenW), static_cast<float>((i * 61) % ScreenH)});
            n->Rect().SetSizeDelta({120, 120});
            const float s = 0.4f + (i % 7) * 0.15f;
            n->Rect().SetLocalScale({i % 2 ? s : -s, s * 1.2f});
            n->Rect().SetLocalRotation(static_cast<float>(i * 13 % 360));
            auto* image = n->AddComponent<Image>();
            image->SetSprite(atlas->GetSprite(names[(i * 7) % names.size()]));
            image->SetColor({1, 0.9f, 0.8f, 0.9f});
            image->SetPreserveAspect(true);
            objects.push_back(n);
            images.push_back(image);
        }
        for (Image* image : images) quads.Add(*image, image->GetColor());
        return true;
    }

    // Hair takes a two-colour gradient and clothes a colour of their own, different per figure,
    // as dressed figures do (baked once while the scene is built).
    static void Colour(Image* image, const std::string& layer, int figure) {
        const auto& sprite = image->GetSprite();
        if (!sprite) return;
        // The channels stay within 0 to 1 for 30 figures: at figure 29 red has climbed from 0.3 to
        // 0.88 and blue has fallen from 0.8 to 0.22.
        const Color main{0.3f + 0.02f * figure, 0.5f, 0.8f - 0.02f * figure, 1};
        if (layer.rfind("hair_", 0) == 0) {
            auto m = std::make_unique<Material>(Material::ColorVariation);
            m->SetColor("_Color1", main);
            m->SetColor("_Color2", {0.6f, 0.45f, 0.7f, 1});
            image->SetMaterial(std::move(m));
        } else if (layer.rfind("top_", 0) == 0 || layer.rfind("bottom_", 0) == 0) {
            auto m = std::make_unique<Material>(Material::ColorVariation);
            // The picture serves as its own mask, so the mask rectangle is the sprite's own bounds
            // on its page.
            m->SetTexture("_Color1Tex", sprite->GetTexture());
            m->SetVector("_Color1TexAtlasOffset", {0, 0, 1, 1});
            m->SetVector("_Color1TexAtlasRect", sprite->UvBounds());
            m->SetColor("_Color1", main);
            image->SetMaterial(std::move(m));
        }
    }

    static std::shared_ptr<SpriteAtlas> SyntheticAtlas() {
        auto a = std::make_shared<SpriteAtlas>("Parts");
        std::vector<uint8_t> px(1024 * 1024 * 4);
        // i counts bytes, 4096 to a row, so i >> 12 is the row number, wrapping at 256, and red
        // rises by one every 4 pixels. The alpha test leaves a transparent stripe 8 pixels wide in
        // every 64.
        for (size_t i = 0; i < px.size(); i += 4) {
            px[i] = static_cast<uint8_t>(i >> 4);
            px[i + 1] = 180;
            px[i + 2] = static_cast<uint8_t>(i >> 12);
            px[i + 3] = (i / 4) % 64 < 8 ? 0 : 255;
        }
        auto page = std::make_shared<Texture>("page", 1024, 1024, std::move(px));
        for (int k = 0; k < 64; ++k)
            a->Add(
                std::make_shared<Sprite>("s" + std::to_string(k), page,
                                         engine::Rect{(k % 8) * 128.0f, (k / 8) * 128.0f, 120, 120},
                                         Vec2{4, 4}, Vec2{128, 128}));
        return a;
    }

    // The per-frame change both paths share: figures sway, objects turn.
    void Animate() {
        // One counter serves both paths and advances with each frame of either, so successive
        // frames differ in their angles. Figures swing by up to 3 degrees, a full swing taking
        // about 126 frames.
        ++frame;
        for (size_t i = 0; i < figures.size(); ++i)
            figures[i]->Rect().SetLocalRotation(std::sin((frame + i) * 0.05f) * 3);
        for (size_t i = 0; i < objects.size(); ++i)
            objects[i]->Rect().SetLocalRotation(static_cast<float>((i * 13 + frame) % 360));
    }

    // Waits until the GPU finished the frame (one pixel read back).
    void Finish() {
        uint32_t pixel;
        SDL_Rect one{0, 0, 1, 1};
        // Reading back makes SDL send its queued commands and wait for the result; without it the
        // time could cover little more than queuing. Both paths pay for it.
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    }
};

FrameScene& SharedScene() {
    static FrameScene scene;
    // Build runs once, on the first call. After a failure the null renderer is the sign that
    // callers test, and there is no second try.
    static bool built = scene.Build();
    if (!built) scene.renderer = nullptr;
    return scene;
}

// One engine frame: per-frame updates, late updates (canvas placement), layout and drawing.
void EngineFrame(FrameScene& s) {
    s.Animate();
    World::Instance().RunUpdate();
    World::Instance().RunLateUpdate();
    Renderer::DrawFrame();
    s.Finish();
}

// The same quads sent by hand, one SDL_RenderGeometry call each.
void BareFrame(FrameScene& s) {
    s.Animate();
    s.quads.Draw(s.renderer, ScreenH);
    s.Finish();
}

template <typename Frame>
void RunFrames(benchmark::State& state, Frame frame) {
    FrameScene& s = SharedScene();
    if (!s.renderer) {
        state.SkipWithError("no renderer");
        return;
    }
    state.SetLabel(s.graphics);
    // One untimed frame comes first, so that work done on first use, such as creating textures,
    // stays out of the measurement.
    frame(s);
    for (auto _ : state) frame(s);
    state.SetItemsProcessed(state.iterations() * ImageCount);
}

void BM_EngineFrame2000Images(benchmark::State& state) {
    RunFrames(state, EngineFrame);
}

void BM_BareSdlFrame2000Quads(benchmark::State& state) {
    RunFrames(state, BareFrame);
}

BENCHMARK(BM_EngineFrame2000Images)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BareSdlFrame2000Quads)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    FrameScene& s = SharedScene();
    if (!s.renderer) {
        std::printf("FrameBench: no renderer\n");
        return 1;
    }
    std::printf("\nFrameBench: %d images, engine frame against the same quads sent bare (%s)\n",
                ImageCount, s.graphics.c_str());
    bench::Comparison frames("engine frame", "bare SDL_RenderGeometry frame", 1.10,
                             bench::Comparison::Clock::ThreadCpu);
    frames.Run(
        120, [&] { EngineFrame(s); }, [&] { BareFrame(s); });
    return frames.Report() ? 0 : 1;
}
