// Frame cost of a full studio: a background picture, 100 placed objects and letters, 20 text
// boxes with text and 30 placed characters, built by the game's own background and studio
// components from the shipped packages, against the same pictures sent as bare
// SDL_RenderGeometry quads in the same run on the same renderer. The text boxes' texts are
// drawn by the engine side only (the bare side has no text pictures), which counts against it.
// Judged on the main thread's processor time, as the frame benchmark is.

#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/support/BareQuads.h"
#include "bench/support/Comparison.h"
#include "bench/support/HiddenWindow.h"
#include "bench/support/PopulatedSave.h"
#include "bench/support/ShippedContent.h"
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
// The most the engine's frame may cost as a multiple of the bare one: against a bare frame of 10
// ms, 11 ms is the limit.
constexpr double Target = 1.10;

// Both sides of the comparison work on this one scene: the engine draws its nodes, the bare side
// draws `quads`, and `moving` lists the nodes that Animate shifts for either.
struct StudioScene {
    bench::HiddenWindow window;
    SDL_Renderer* renderer = nullptr;
    std::vector<Node*> moving;
    bench::BareQuads quads;
    std::string graphics;
    int frame = 0;

    // Returns false when the window, the layout or the rows are missing. `renderer` may already be
    // set by then, so the result has to be checked and not the pointer alone.
    bool Build() {
        if (!window.Open(ScreenW, ScreenH)) return false;
        renderer = window.Get();
        graphics = window.Name();

        bench::OpenShippedContent();

        const nlohmann::json* backgroundLayout = AssetLoader::GetUI("Background");
        if (!backgroundLayout) return false;
        Node* root = Node::Create("MainCanvas");
        root->AddComponent<Canvas>();
        Node* backgroundNode = LayoutLoader::Instantiate(*backgroundLayout, root, "Background");
        Node* characterRoot = Node::Create("CharacterRoot", root);
        characterRoot->Rect().SetSizeDelta({ScreenW, ScreenH});
        characterRoot->Rect().SetLocalScale({0.5f, 0.5f});
        Background* background = backgroundNode->GetComponent<Background>();
        MainCanvas* studio = root->AddComponent<MainCanvas>();
        studio->background = background;
        studio->characterRoot = characterRoot;
        background->Load(nullptr, true);
        // Without picture 1500 the scene is still built, only with no picture set here.
        if (const BackgroundData* picture = BackgroundData::Find(1500))
            background->SetBackgroundImage(*picture);

        const bench::PopulatedSave::BackgroundRows rows =
            bench::PopulatedSave::SortedBackgroundRows();
        const auto& [objects, boxes, pictures] = rows;
        // Besides giving nothing to place, an empty list would make the `%` by its size below a
        // division by zero.
        if (objects.empty() || boxes.empty()) return false;
        for (int i = 0; i < ObjectCount; ++i) {
            Entity* e = background->AddObject(*objects[i % objects.size()],
                                              {1, 0.85f + (i % 3) * 0.05f, 0.9f, 1});
            Place(e->GetNode(), i, 0.5f);
        }
        for (int i = 0; i < TextBoxCount; ++i) {
            // The colours run from red 0.2 and blue 0.9 at box 0 to red 0.96 and blue 0.33 at box
            // 19. Red would pass 1 from the 22nd box on, so a larger TextBoxCount needs smaller
            // steps.
            Entity* e = background->AddTextBox(*boxes[i % boxes.size()],
                                               {0.2f + 0.04f * i, 0.6f, 0.9f - 0.03f * i, 1});
            static_cast<TextBox*>(e)->InputField()->SetText("Box " + std::to_string(i) +
                                                            " 안녕 Привет");
            // Boxes take every seventh index from 3, so box 0 gets the same position and angle as
            // object 3.
            Place(e->GetNode(), i * 7 + 3, 0.6f);
        }
        SaveDataCharacter sample = SampleCharacter::Record();
        for (int i = 0; i < CharacterCount; ++i) {
            sample.slotId = i + 1;
            Entity* e = studio->AddCharacter(sample);
            // Rows of ten: character 29 is in column 9 of row 2, at x = -1700 + 3420 = 1720 and y
            // = 700.
            e->GetNode()->Rect().SetAnchoredPosition(
                {-1700.0f + (i % 10) * 380.0f, -700.0f + (i / 10) * 700.0f});
            moving.push_back(e->GetNode());
        }
        // One whole frame runs before the quads are collected, so they come from a scene that has
        // been updated and drawn.
        World::Instance().RunUpdate();
        World::Instance().RunLateUpdate();
        Renderer::DrawFrame();
        // The quads are gathered only here. Anything added to the scene later would be drawn by
        // the engine side alone.
        for (Graphic* graphic : Canvas::GraphicsInDrawOrder()) {
            auto* image = dynamic_cast<Image*>(graphic);
            if (!image) continue;
            quads.Add(*image, image->DrawColor());
        }
        return true;
    }

    // Spreads entity `i` over the picture, turned, scaled and every third one mirrored.
    void Place(Node* node, int i, float scale) {
        // The remainders keep x within -850 to 849 and y within -450 to 449. Index 5 gives x = 985
        // - 850 = 135, y = 565 - 450 = 115 and an angle of 115.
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
            // Odd frames step right and even ones step back, so the entities stay within a unit of
            // where they were placed however long the run is.
            const float step = (frame % 2 ? 1.0f : -1.0f);
            moving[i]->Rect().SetAnchoredPosition({p.x + step, p.y});
        }
    }

    // Reading back a pixel makes SDL carry out the drawing commands it has queued. Without it a
    // frame could end with its work still waiting. The pixel's value is not used.
    void Finish() {
        uint32_t pixel;
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    }
};

StudioScene& SharedScene() {
    static StudioScene scene;
    static bool built = scene.Build();
    // A null renderer is how main learns that the build failed, even if the window itself had
    // opened.
    if (!built) scene.renderer = nullptr;
    return scene;
}

void EngineFrame(StudioScene& s) {
    s.Animate();
    World::Instance().RunUpdate();
    World::Instance().RunLateUpdate();
    Renderer::DrawFrame();
    s.Finish();
}

// Runs no world update: apart from the shared Animate and Finish, its cost is the drawing of the
// quads.
void BareFrame(StudioScene& s) {
    s.Animate();
    s.quads.Draw(s.renderer, ScreenH);
    s.Finish();
}

}  // namespace

int main() {
    // Has to come before SharedScene opens the window. A driver already named in the environment
    // is kept.
    if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    StudioScene& s = SharedScene();
    if (!s.renderer) {
        std::fprintf(stderr, "StudioBench: no renderer or packages\n");
        return 1;
    }
    std::printf("StudioBench: %d placed characters, %d objects and %d text boxes, %zu quads (%s)\n",
                CharacterCount, ObjectCount, TextBoxCount, s.quads.Count(), s.graphics.c_str());
    bench::Comparison frames("studio frame", "bare SDL_RenderGeometry frame", Target,
                             bench::Comparison::Clock::ThreadCpu);
    frames.Run(
        120, [&] { EngineFrame(s); }, [&] { BareFrame(s); });
    return frames.Report() ? 0 : 1;
}
