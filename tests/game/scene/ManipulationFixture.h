#pragma once

#include <gtest/gtest.h>

#include <string>

#include "app/GameBoot.h"
#include "app/GameStatics.h"
#include "app/MainScene.h"
#include "app/PopupManager.h"
#include "data/BackgroundData.h"
#include "editor_ui/SubMenu.h"
#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/services/Services.h"
#include "engine/tween/TweenManager.h"
#include "engine/widgets/LayoutRebuilder.h"
#include "persistence/SaveData.h"
#include "scene/Background.h"
#include "scene/Entity.h"
#include "scene/MainCanvas.h"
#include "scene/SelectedObjectMenu.h"
#include "support/GameFolders.h"
#include "support/TempFolder.h"

// The shipped main scene on a fresh data folder, started in the studio, with frames run as the
// app's loop runs them so that real pointer, wheel and key input reaches the entities. The pinch
// demonstration counts as done unless a test asks for it.
class ManipulationFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        engine::Log::Clear();
        GameFolders::Use(folder.Path());
        engine::Services& services = engine::Services::Get();
        services.appInfo.SetPlatform("desktop");
        engine::World::Reset();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::Time::Reset();
        engine::Screen::SetSize(1920, 1080);
        GameStatics::ResetAll();
        ASSERT_TRUE(GameBoot::Configure());
        ASSERT_TRUE(engine::World::Instance().LoadScene("Main"));
        mainScene = MainScene::Instance();
        ASSERT_NE(mainScene, nullptr);
        Frames(2);
        // A fresh save is offered the daily gifts at the start; they are closed untaken.
        if (IPopup* gifts = mainScene->FindPopup("Attendance")) gifts->Close();
        studio = MainCanvas::Studio();
        ASSERT_NE(studio, nullptr);
        SaveData::Instance()->option.scaleTutorialCompleted = true;
    }
    void TearDown() override {
        engine::World::Reset();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        GameStatics::ResetAll();
        GameBoot::Shutdown();
        GameFolders::Forget();
    }

    // One frame of the app's loop at 60 frames a second.
    static void Frame() {
        engine::Time::BeginFrame(1.0f / 60);
        engine::Input::BeginFrame();
        engine::LayoutRebuilder::RebuildAll();
        engine::EventSystem::Process();
        engine::World& world = engine::World::Instance();
        static float fixedAccumulator = 0;
        fixedAccumulator += engine::Time::DeltaTime();
        while (fixedAccumulator + 1e-9 >= engine::Time::FixedDeltaTime()) {
            fixedAccumulator -= engine::Time::FixedDeltaTime();
            world.RunFixedStep();
        }
        world.RunUpdate();
        engine::TweenManager::Update(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime());
        world.RunLateUpdate();
        engine::LayoutRebuilder::RebuildAll();
        world.RunEndOfFrame();
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }
    static void Wait(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // Screen point at the centre of a node's rectangle.
    static engine::Vec2 Centre(const engine::Node* node) {
        const engine::RectTransform& rect = node->Rect();
        return rect.WorldMatrix().Apply(rect.LocalRect().Center());
    }
    static engine::Vec2 Centre(const Entity* entity) { return Centre(entity->GetNode()); }
    // A tap of the mouse at `p`.
    static void Tap(engine::Vec2 p) {
        engine::Input::InjectPointerDown(0, p);
        Frame();
        engine::Input::InjectPointerUp(0, p);
        Frame();
    }
    // One finger (the mouse) from `from` by `by` over `steps` frames, then lifted.
    static void Drag(engine::Vec2 from, engine::Vec2 by, int steps = 10) {
        engine::Input::InjectPointerDown(0, from);
        Frame();
        for (int i = 1; i <= steps; ++i) {
            engine::Input::InjectPointerMove(0, from + by * (float(i) / steps));
            Frame();
        }
        engine::Input::InjectPointerUp(0, from + by);
        Frame();
    }
    // Two fingers (pointers `firstPointer` and the next) about `centre`, `startGap` pixels
    // apart, spreading by `distance` over ten frames.
    static void Pinch(engine::Vec2 centre, float distance, float startGap = 100,
                      int firstPointer = 1) {
        const auto at = [centre](float gap, int side) {
            return centre + engine::Vec2{side * gap / 2, 0};
        };
        const int second = firstPointer + 1;
        engine::Input::InjectPointerDown(firstPointer, at(startGap, -1));
        engine::Input::InjectPointerDown(second, at(startGap, 1));
        Frame();
        for (int i = 1; i <= 10; ++i) {
            const float gap = startGap + distance * float(i) / 10;
            engine::Input::InjectPointerMove(firstPointer, at(gap, -1));
            engine::Input::InjectPointerMove(second, at(gap, 1));
            Frame();
        }
        engine::Input::InjectPointerUp(firstPointer, at(startGap + distance, -1));
        engine::Input::InjectPointerUp(second, at(startGap + distance, 1));
        Frame();
        Frame();
    }
    // A key pressed and released.
    static void Key(engine::KeyCode key) {
        engine::Input::InjectKey(true, key);
        Frame();
        engine::Input::InjectKey(false, key);
        Frame();
    }

    // The table record `typeId`; fails the test when the shipped table lacks it.
    static const BackgroundData& Item(int32_t typeId) {
        const BackgroundData* record = BackgroundData::Find(typeId);
        EXPECT_NE(record, nullptr) << "no background item " << typeId;
        static const BackgroundData missing;
        return record ? *record : missing;
    }
    // The studio background and the editing background.
    Background* StudioBackground() const { return studio->background.Get(); }
    Background* EditingBackground() const {
        return mainScene->editingBackground->GetComponent<Background>();
    }
    // Background editing mode with a new background.
    Background* EditNewBackground() {
        mainScene->EditBackground(0, nullptr);
        Frames(2);
        return EditingBackground();
    }
    // An item added to `background` at anchored position `position`.
    static Entity* Add(Background* background, int32_t typeId, engine::Vec2 position) {
        const BackgroundData& item = Item(typeId);
        Entity* entity = item.BackgroundType == BackgroundType::TextBox
                             ? background->AddTextBox(item, {1, 1, 1, 1})
                             : background->AddObject(item, {1, 1, 1, 1});
        if (entity) entity->GetNode()->Rect().SetAnchoredPosition(position);
        Frame();
        return entity;
    }
    // A saved character placed on the studio at anchored position `position`.
    Entity* PlaceCharacter(engine::Vec2 position) {
        SaveDataCharacter character;
        character.name = "Character";
        const SaveDataCharacter stored = SaveData::Instance()->SaveCharacterSlot(character);
        Entity* entity = studio->AddCharacter(stored);
        if (entity) entity->GetNode()->Rect().SetAnchoredPosition(position);
        Frame();
        return entity;
    }
    // The sub-menu of the main scene.
    static SubMenu* Menus() {
        auto found = engine::World::Instance().FindObjectsOfType<SubMenu>(true);
        return found.empty() ? nullptr : found.front();
    }
    // The saved entity record of a background item in the studio's background slot.
    static std::optional<SaveDataEntity> SavedStudioEntity(int32_t slotId, int32_t typeId) {
        const auto record = SaveData::Instance()->GetBackgroundSaveData(slotId);
        if (!record) return std::nullopt;
        for (const SaveDataEntity& entity : record->entities)
            if (entity.typeId == typeId) return entity;
        return std::nullopt;
    }

    // Shipped items.
    static constexpr int32_t LetterI = 100007300;
    static constexpr int32_t Cat = 200002000;
    static constexpr int32_t SpeechBubble = 300000100;

    engine::TempFolder folder;
    MainScene* mainScene = nullptr;
    MainCanvas* studio = nullptr;
};
