// Frame cost of a full studio: a background picture, 100 placed objects and letters, 20 text
// boxes with text and 30 placed characters, built by the game's own background and studio
// components from the shipped packages, against the same pictures sent as bare
// SDL_RenderGeometry quads in the same run on the same renderer. The text boxes' texts are
// drawn by the engine side only (the bare side has no text pictures), which counts against it.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "app/GameStatics.h"
#include "character/SampleCharacter.h"
#include "data/AssetLoader.h"
#include "data/BackgroundData.h"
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
#include "engine/widgets/InputField.h"
#include "persistence/SaveData.h"
#include "scene/Background.h"
#include "scene/Entity.h"
#include "scene/MainCanvas.h"
#include "scene/TextBox.h"

using namespace engine;

namespace {

constexpr int CharacterCount = 30;
constexpr int ObjectCount = 100;
constexpr int TextBoxCount = 20;
constexpr int ScreenW = 1920, ScreenH = 1080;
// Highest accepted ratio of the engine's median frame time to the bare one; main uses it only for
// the printed verdict.
constexpr double Target = 1.25;

// One quad as the bare path sends it: the image it mirrors and its picture rectangle.
struct BareQuad {
    // The node is kept instead of its matrix, so BareFrame picks up each move made by Animate. The
    // other fields are captured once in Build and stay fixed.
    Node* node;
    engine::Rect local;
    // BareFrame reads x and y as the left and right texture coordinates, and z and w as the top
    // and bottom ones.
    Vec4 uv;
    Texture* texture;
    SDL_Color color;
};

// Build fills this once, and both frame functions then work on the same nodes and renderer. The
// order of quads is the engine's draw order, which the bare side must keep for overlapping
// pictures to blend alike.
struct StudioScene {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::vector<Node*> moving;
    std::vector<BareQuad> quads;
    std::string graphics;
    int frame = 0;

    // Stops with false at the first missing piece, be it video, window, renderer, layout or
    // catalogue items; Scene turns that into a null renderer.
    bool Build() {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        // SDL reads both hints when it creates the renderer, so they come first. Naming a driver
        // turns batching off by default, so it is asked for explicitly.
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
        window = SDL_CreateWindow("bench", 0, 0, ScreenW, ScreenH, SDL_WINDOW_HIDDEN);
        if (!window) return false;
        renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!renderer) return false;
        SDL_RendererInfo info;
        SDL_GetRendererInfo(renderer, &info);
        // The driver hint is only a preference, so the name of the renderer actually created is
        // kept and shown as the benchmark's label.
        graphics = info.name;
        Renderer::Init(renderer);
        Screen::SetSize(ScreenW, ScreenH);
        Log::SetConsole(false);

        Services& services = Services::Get();
        // The content folder must be known before AssetLoader::Initialize and the layout lookup
        // below.
        services.folders.SetContentDir(MIMBREL_TEST_DATA_DIR);
        services.appInfo.SetSystemMemoryMB(4096);
        GameStatics::ResetAll();
        AssetLoader::Initialize();
        SaveData::InitializeSingleton();

        const nlohmann::json* backgroundLayout = AssetLoader::GetUI("Background");
        if (!backgroundLayout) return false;
        Node* root = Node::Create("MainCanvas");
        root->AddComponent<Canvas>();
        Node* backgroundNode = LayoutLoader::Instantiate(*backgroundLayout, root, "Background");
        Node* characterRoot = Node::Create("CharacterRoot", root);
        characterRoot->Rect().SetSizeDelta({ScreenW, ScreenH});
        // Characters are laid out in a space twice as large as the canvas and shrunk by this half
        // scale.
        characterRoot->Rect().SetLocalScale({0.5f, 0.5f});
        Background* background = backgroundNode->GetComponent<Background>();
        MainCanvas* studio = root->AddComponent<MainCanvas>();
        studio->background = background;
        studio->characterRoot = characterRoot;
        background->Load(nullptr, true);
        if (const BackgroundData* picture = BackgroundData::Find(1500))
            background->SetBackgroundImage(*picture);

        std::vector<const BackgroundData*> objects, boxes;
        for (int i = 0; i < BackgroundData::Size(); ++i) {
            const BackgroundData* item = BackgroundData::At(i);
            // Text boxes and other placeable items go into separate lists. Full background
            // pictures are left out of both, since the scene shows just one.
            if (item->BackgroundType == BackgroundType::TextBox)
                boxes.push_back(item);
            else if (item->BackgroundType != BackgroundType::BackgroundImage)
                objects.push_back(item);
        }
        // The loops below take the index modulo the list size, so an empty list would divide by
        // zero.
        if (objects.empty() || boxes.empty()) return false;
        for (int i = 0; i < ObjectCount; ++i) {
            // Items repeat when the catalogue has fewer than 100. The green tint cycles through
            // 0.85, 0.90 and 0.95.
            Entity* e = background->AddObject(*objects[i % objects.size()],
                                              {1, 0.85f + (i % 3) * 0.05f, 0.9f, 1});
            Place(e->GetNode(), i, 0.5f);
        }
        for (int i = 0; i < TextBoxCount; ++i) {
            // The tint goes from red 0.2 and blue 0.9 on the first box to red 0.96 and blue 0.33
            // on the last.
            Entity* e = background->AddTextBox(*boxes[i % boxes.size()],
                                               {0.2f + 0.04f * i, 0.6f, 0.9f - 0.03f * i, 1});
            // The cast relies on AddTextBox returning a TextBox. The text mixes Latin, Hangul and
            // Cyrillic, so drawing it needs glyphs from three scripts.
            static_cast<TextBox*>(e)->InputField()->SetText("Box " + std::to_string(i) +
                                                            " 안녕 Привет");
            // Box 0 gets index 3, so it shares the position and angle of object 3 but at scale 0.6
            // instead of 0.5.
            Place(e->GetNode(), i * 7 + 3, 0.6f);
        }
        SaveDataCharacter sample = SampleCharacter::Record();
        for (int i = 0; i < CharacterCount; ++i) {
            sample.slotId = i + 1;
            Entity* e = studio->AddCharacter(sample);
            // Three rows of ten: character 0 is at (-1700, -700) and character 29 at (1720, 700),
            // which the root's half scale brings to (860, 350).
            e->GetNode()->Rect().SetAnchoredPosition(
                {-1700.0f + (i % 10) * 380.0f, -700.0f + (i / 10) * 700.0f});
            moving.push_back(e->GetNode());
        }
        // One whole frame runs before the quads are captured, so they are read from a scene that
        // has been updated and drawn.
        World::Instance().RunUpdate();
        World::Instance().RunLateUpdate();
        Renderer::DrawFrame();
        for (Graphic* graphic : Canvas::GraphicsInDrawOrder()) {
            // Graphics that are not images, such as text, fail the cast and are skipped, as are
            // images without a texture.
            auto* image = dynamic_cast<Image*>(graphic);
            if (!image) continue;
            Vec4 uv;
            Texture* texture = image->PrepareSource(uv);
            if (!texture) continue;
            // Each channel is multiplied by 255 and truncated to a byte, so 0.5 becomes 127. The
            // colour is not read again later.
            const Color c = image->DrawColor();
            quads.push_back({image->GetNode(),
                             image->PictureRect(),
                             uv,
                             texture,
                             {static_cast<Uint8>(c.r * 255), static_cast<Uint8>(c.g * 255),
                              static_cast<Uint8>(c.b * 255), static_cast<Uint8>(c.a * 255)}});
        }
        return true;
    }

    // Spreads entity `i` over the picture, turned, scaled and every third one mirrored.
    void Place(Node* node, int i, float scale) {
        // The multipliers scatter the entities the same way in every run, with x from -850 to 849
        // and y from -450 to 449. For i = 10 this gives (-580, -220), an angle of 230 degrees and
        // no mirroring.
        node->Rect().SetAnchoredPosition({static_cast<float>((i * 197) % 1700 - 850),
                                          static_cast<float>((i * 113) % 900 - 450)});
        node->Rect().SetLocalRotation(static_cast<float>((i * 23) % 360));
        node->Rect().SetLocalScale({i % 3 == 0 ? -scale : scale, scale});
        moving.push_back(node);
    }

    // The per-frame change both paths share: every entity moves a little.
    void Animate() {
        ++frame;
        for (size_t i = 0; i < moving.size(); ++i) {
            const Vec2 p = moving[i]->Rect().AnchoredPosition();
            // Odd frames move right by one unit and even frames move back, so after every two
            // frames the entities are where they began and never drift off the screen.
            const float step = (frame % 2 ? 1.0f : -1.0f);
            moving[i]->Rect().SetAnchoredPosition({p.x + step, p.y});
        }
    }

    // Reading back one pixel makes SDL flush its queued commands and wait for the drawing to
    // finish. Without it, a frame's time could cover little more than queueing the work.
    void Finish() {
        uint32_t pixel;
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    }
};

StudioScene& Scene() {
    static StudioScene scene;
    static bool built = scene.Build();
    // A failed build is not tried again; the null renderer is the sign on which the benchmark
    // skips itself.
    if (!built) scene.renderer = nullptr;
    return scene;
}

void EngineFrame(StudioScene& s) {
    // The move and the final read-back are done on both sides, so their cost falls on each.
    // Updating the world and collecting the graphics are the engine's alone.
    s.Animate();
    World::Instance().RunUpdate();
    World::Instance().RunLateUpdate();
    Renderer::DrawFrame();
    s.Finish();
}

void BareFrame(StudioScene& s) {
    // Two triangles, 0-1-2 and 0-2-3, share the diagonal of the quad. The corners run bottom left,
    // top left, top right, bottom right.
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    s.Animate();
    // The draw colour is state of the renderer shared with the engine side, so it is set before
    // each clear.
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    SDL_RenderClear(s.renderer);
    for (const BareQuad& q : s.quads) {
        const Affine2D& m = q.node->Rect().WorldMatrix();
        const engine::Rect& r = q.local;
        const Vec2 p[4] = {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.height}),
                           m.Apply({r.x + r.width, r.y + r.height}), m.Apply({r.x + r.width, r.y})};
        const SDL_FPoint uv[4] = {
            {q.uv.x, q.uv.w}, {q.uv.x, q.uv.z}, {q.uv.y, q.uv.z}, {q.uv.y, q.uv.w}};
        SDL_Vertex v[4];
        // Engine coordinates grow upwards and SDL's grow downwards, so y is flipped: a corner at
        // 1080 lands on row 0.
        for (int k = 0; k < 4; ++k) v[k] = {{p[k].x, ScreenH - p[k].y}, q.color, uv[k]};
        SDL_RenderGeometry(s.renderer, q.texture->GetSDLTexture(s.renderer), v, 4, indices, 6);
    }
    s.Finish();
}

double engineMedian = 0, bareMedian = 0;

// Engine and bare frames in alternation, so that both see the same load on a shared machine.
void BM_StudioOverBareAlternating(benchmark::State& state) {
    StudioScene& s = Scene();
    if (!s.renderer) {
        state.SkipWithError("no renderer or packages");
        return;
    }
    state.SetLabel(s.graphics);
    // One untimed frame of each kind keeps the one-time work of a first draw out of the samples.
    EngineFrame(s);
    BareFrame(s);
    std::vector<double> engine, bare;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const bool engineFirst = state.iterations() % 2 == 0;
        auto t0 = Clock::now();
        engineFirst ? EngineFrame(s) : BareFrame(s);
        auto t1 = Clock::now();
        engineFirst ? BareFrame(s) : EngineFrame(s);
        auto t2 = Clock::now();
        // The first interval belongs to whichever side ran first, so engineFirst decides which
        // list receives it.
        engine.push_back(std::chrono::duration<double>(engineFirst ? t1 - t0 : t2 - t1).count());
        bare.push_back(std::chrono::duration<double>(engineFirst ? t2 - t1 : t1 - t0).count());
    }
    auto median = [](std::vector<double>& v) {
        // Picks index 60 of the 120 samples; a few slow frames on a busy machine hardly move it,
        // unlike a mean.
        std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
        return v[v.size() / 2];
    };
    engineMedian = median(engine);
    bareMedian = median(bare);
    state.counters["engine_ms"] = engineMedian * 1000;
    state.counters["bare_ms"] = bareMedian * 1000;
    // The number of pictures the bare side sends per frame, for judging whether the scene was
    // filled as expected.
    state.counters["quads"] = static_cast<double>(s.quads.size());
}

BENCHMARK(BM_StudioOverBareAlternating)->Unit(benchmark::kMillisecond)->Iterations(120);

}  // namespace

int main(int argc, char** argv) {
    // Set before any benchmark runs, because Build starts SDL's video. A driver already chosen in
    // the environment is kept.
    if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    // Medians of 0 mean the benchmark was skipped or filtered out, so no verdict is printed; the
    // exit status is 0 in either case.
    if (engineMedian > 0 && bareMedian > 0) {
        const double ratio = engineMedian / bareMedian;
        std::printf("studio frame / bare SDL frame: ratio %.3f (target ≤ %.2f): %s\n", ratio,
                    Target, ratio <= Target ? "ok" : "over");
    }
    benchmark::Shutdown();
    return 0;
}
