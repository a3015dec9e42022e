// Cost of undoing in a full studio: a saved background of 100 objects and letters and 20 text
// boxes with text, and 30 placed characters, built by the game's own background and studio
// components from the shipped packages, every step stored at once as the studio stores it.
// Undoing and redoing a move costs at most 1.1 times making two moves; undoing and redoing a
// deletion (the object made again from its template, then taken away again) at most 1.1 times
// deleting an object and placing a new one by hand. Each side ends with the frame that follows
// it (updates and the end of frame that destroys what was deleted), without drawing.

#include <SDL.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/GameStatics.h"
#include "app/MainScene.h"
#include "bench/support/BenchFolder.h"
#include "bench/support/Comparison.h"
#include "bench/support/HiddenWindow.h"
#include "bench/support/PopulatedSave.h"
#include "character/SampleCharacter.h"
#include "core/CommandHistory.h"
#include "data/AssetLoader.h"
#include "data/BackgroundData.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Canvas.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/services/Services.h"
#include "engine/widgets/InputField.h"
#include "persistence/SaveData.h"
#include "scene/Background.h"
#include "scene/EntityChangeStep.h"
#include "scene/EntityPresenceStep.h"
#include "scene/MainCanvas.h"
#include "scene/SceneStepTarget.h"
#include "scene/TextBox.h"

using namespace engine;

namespace {

constexpr int CharacterCount = 30;
constexpr int ObjectCount = 100;
constexpr int TextBoxCount = 20;
constexpr int ScreenW = 1920, ScreenH = 1080;
constexpr double Target = 1.10;
constexpr int Rounds = 61;

struct Studio {
    bench::BenchFolder folder;
    bench::HiddenWindow window;
    MainCanvas* canvas = nullptr;
    Background* background = nullptr;
    SceneStepTarget target;
    const BackgroundData* placedItem = nullptr;

    bool Build() {
        if (!window.Open(ScreenW, ScreenH)) return false;
        Services& services = Services::Get();
        services.folders.SetContentDir(MIMBREL_TEST_DATA_DIR);
        services.folders.SetDataDir(folder.Path());
        services.appInfo.SetSystemMemoryMB(4096);
        GameStatics::ResetAll();
        MainScene::Instance();
        SaveData* saveData = SaveData::Instance();
        saveData->Load();

        const nlohmann::json* backgroundLayout = AssetLoader::GetUI("Background");
        if (!backgroundLayout) return false;
        Node* root = Node::Create("MainCanvas");
        root->AddComponent<Canvas>();
        Node* backgroundNode = LayoutLoader::Instantiate(*backgroundLayout, root, "Background");
        Node* characterRoot = Node::Create("CharacterRoot", root);
        characterRoot->Rect().SetSizeDelta({ScreenW, ScreenH});
        characterRoot->Rect().SetLocalScale({0.5f, 0.5f});
        canvas = root->AddComponent<MainCanvas>();
        background = backgroundNode ? backgroundNode->GetComponent<Background>() : nullptr;
        if (!background) return false;
        canvas->background = background;
        canvas->characterRoot = characterRoot;
        Frame();
        background->Load(nullptr, true);
        if (const BackgroundData* picture = BackgroundData::Find(1500))
            background->SetBackgroundImage(*picture);

        const bench::PopulatedSave::BackgroundRows rows =
            bench::PopulatedSave::SortedBackgroundRows();
        const auto& [objects, boxes, pictures] = rows;
        if (objects.empty() || boxes.empty()) return false;
        placedItem = objects.front();
        for (int i = 0; i < ObjectCount; ++i)
            Place(background->AddObject(*objects[i % objects.size()], {1, 1, 1, 1})->GetNode(), i);
        for (int i = 0; i < TextBoxCount; ++i) {
            Entity* e = background->AddTextBox(*boxes[i % boxes.size()], {1, 1, 1, 1});
            static_cast<TextBox*>(e)->InputField()->SetText("Box " + std::to_string(i));
            Place(e->GetNode(), i * 7 + 3);
        }
        background->SlotId = background->Save(0).slotId;
        SaveDataCharacter sample = SampleCharacter::Record();
        sample = saveData->SaveCharacterSlot(sample);
        for (int i = 0; i < CharacterCount; ++i)
            canvas->AddCharacter(sample)->GetNode()->Rect().SetAnchoredPosition(
                {-1700.0f + (i % 10) * 380.0f, -700.0f + (i / 10) * 700.0f});
        canvas->SaveEntities();
        target = SceneStepTarget(background, canvas);
        Frame();
        return background->SlotId != 0;
    }

    void Place(Node* node, int i) {
        node->Rect().SetAnchoredPosition({static_cast<float>((i * 197) % 1700 - 850),
                                          static_cast<float>((i * 113) % 900 - 450)});
        node->Rect().SetLocalRotation(static_cast<float>((i * 23) % 360));
    }

    // The frame after a step, without drawing.
    static void Frame() {
        World::Instance().RunUpdate();
        World::Instance().RunLateUpdate();
        World::Instance().RunEndOfFrame();
    }

    // A drag's end: the object in the middle of the list moved by `dx`, recorded and stored.
    void Move(float dx) {
        Entity* entity = background->Entities()[ObjectCount / 2];
        const SaveDataEntity before = entity->Save();
        RectTransform& rect = entity->GetNode()->Rect();
        rect.SetAnchoredPosition(rect.AnchoredPosition() + Vec2{dx, 0});
        background->history.Record(
            std::make_unique<EntityChangeStep>(target, entity->EditId(), before, entity->Save()));
        canvas->SaveEntities();
        Frame();
    }

    // The delete button: the object in the middle of the list deleted, recorded and stored.
    void Delete() {
        Entity* entity = background->Entities()[ObjectCount / 2];
        background->history.Record(std::make_unique<EntityPresenceStep>(target, *entity, false));
        canvas->RemoveEntity(entity);
        Frame();
    }

    // The catalogue's placing of a new object, stored.
    void PlaceNew() {
        Entity* entity = background->AddObject(*placedItem, {1, 1, 1, 1});
        entity->GetNode()->Rect().SetAnchoredPosition({10, 10});
        background->history.Record(std::make_unique<EntityPresenceStep>(target, *entity, true));
        canvas->SaveEntities();
        Frame();
    }

    void Undo() {
        background->history.Undo();
        Frame();
    }
    void Redo() {
        background->history.Redo();
        Frame();
    }
};

}  // namespace

int main() {
    if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Studio studio;
    if (!studio.Build()) {
        std::fprintf(stderr, "UndoBench: no renderer, packages or studio\n");
        return 1;
    }
    std::printf("UndoBench: %d placed characters, %d objects and %d text boxes, stored at once\n",
                CharacterCount, ObjectCount, TextBoxCount);

    bench::Comparison moves("undo and redo of a move", "two moves", Target);
    studio.Move(5);
    moves.Run(
        Rounds,
        [&] {
            studio.Undo();
            studio.Redo();
        },
        [&] {
            studio.Move(5);
            studio.Move(-5);
        });
    const bool movesOk = moves.Report();

    bench::Comparison deletions("undo and redo of a deletion", "a deletion and a new placement",
                                Target);
    studio.Delete();
    deletions.Run(
        Rounds,
        [&] {
            studio.Undo();
            studio.Redo();
        },
        [&] {
            studio.PlaceNew();
            studio.Delete();
        });
    const bool deletionsOk = deletions.Report();
    return movesOk && deletionsOk ? 0 : 1;
}
