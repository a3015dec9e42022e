#pragma once

#include "core/SoundPlayer.h"
#include "engine/audio/AudioSource.h"
#include "engine/widgets/LayoutRebuilder.h"
#include "engine/input/EventSystem.h"
#include "engine/render/Canvas.h"
#include "engine/render/Image.h"
#include "engine/render/Screen.h"
#include "engine/scene/Time.h"
#include "engine/tween/TweenManager.h"
#include "game/app/MainSceneFixture.h"
#include "persistence/SaveData.h"

// The main scene object of MainSceneFixture (packages and save data loaded), a sound player with
// its audio source and one full-screen canvas, driven frame by frame the way the app's loop does.
class PlatformFixture : public MainSceneFixture {
  protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        engine::EventSystem::Reset();
        engine::TweenManager::Clear();
        engine::Time::Reset();
        engine::Screen::SetSize(1920, 1080);
        engine::Node* soundObject = engine::Node::Create("SoundPlayer");
        soundObject->AddComponent<engine::AudioSource>();
        soundPlayer = soundObject->AddComponent<SoundPlayer>();
        canvas = engine::Node::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::Canvas::PlaceRootCanvases();
        saveData = SaveData::Instance();
    }
    void TearDown() override {
        engine::TweenManager::Clear();
        engine::EventSystem::Reset();
        MainSceneFixture::TearDown();
    }

    // A node under `parent` centred at `centre` (screen pixels) with `size`.
    static engine::Node* MakeNode(engine::Node* parent, const std::string& name,
                                  engine::Vec2 centre, engine::Vec2 size) {
        engine::Node* n = engine::Node::Create(name, parent);
        engine::RectTransform& r = n->Rect();
        r.SetAnchorMin({0, 0});
        r.SetAnchorMax({0, 0});
        r.SetAnchoredPosition(centre);
        r.SetSizeDelta(size);
        return n;
    }
    // The same with an image of the UI sprite "white" that catches pointer rays.
    static engine::Node* MakeImage(engine::Node* parent, const std::string& name,
                                   engine::Vec2 centre, engine::Vec2 size) {
        engine::Node* n = MakeNode(parent, name, centre, size);
        n->AddComponent<engine::Image>()->SetSprite("UI", "white");
        return n;
    }

    // One frame of `seconds` as the app loop runs it.
    static void Frame(float seconds = 1.0f / 60) {
        engine::Time::BeginFrame(seconds);
        engine::Input::BeginFrame();
        engine::Services::Get().dispatcher.RunPending();
        engine::LayoutRebuilder::RebuildAll();
        engine::EventSystem::Process();
        engine::World& world = engine::World::Instance();
        world.RunUpdate();
        engine::TweenManager::Update(engine::Time::DeltaTime(), engine::Time::UnscaledDeltaTime());
        world.RunLateUpdate();
        world.RunEndOfFrame();
    }
    // Frames of 1/60 s that make up `seconds`.
    static void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds * 60 + 0.5f); i < n; ++i) Frame();
    }
    static void Down(engine::Vec2 p, int id = 0) {
        engine::Input::InjectPointerDown(id, p);
        Frame();
    }
    static void Up(engine::Vec2 p, int id = 0) {
        engine::Input::InjectPointerUp(id, p);
        Frame();
    }
    static void Tap(engine::Vec2 p, int id = 0) {
        Down(p, id);
        Up(p, id);
    }
    // The back key pressed in one frame and released in the next.
    static void BackKey() {
        engine::Input::InjectKey(true, engine::KeyCode::Escape);
        Frame();
        engine::Input::InjectKey(false, engine::KeyCode::Escape);
        Frame();
    }

    SoundPlayer* soundPlayer = nullptr;
    engine::Node* canvas = nullptr;
    SaveData* saveData = nullptr;
};
