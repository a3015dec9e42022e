#pragma once

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/widgets/LayoutRebuilder.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Canvas.h"
#include "engine/render/Graphic.h"
#include "engine/render/Screen.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

// A plain rectangle that catches pointer rays; drawing is not needed to hit-test it.
class Box : public engine::Graphic {
  public:
    void Draw(engine::RenderContext&) override {}
};

// A fresh world with one full-screen canvas, and helpers that place boxes and run frames the way
// the app's loop does: input, then the event system.
class UiTestScene : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::World::Reset();
        engine::Input::Reset();
        engine::EventSystem::Reset();
        engine::Time::Reset();
        engine::Log::Clear();
        engine::Screen::SetSize(1920, 1080);
        canvas = MakeCanvas("Canvas", 0);
    }
    void TearDown() override {
        engine::World::Reset();
        engine::Input::Reset();
        engine::EventSystem::Reset();
    }

    static engine::Node* MakeCanvas(const std::string& name, int sortingOrder) {
        engine::Node* n = engine::Node::Create(name);
        n->AddComponent<engine::Canvas>()->SetSortingOrder(sortingOrder);
        engine::Canvas::PlaceRootCanvases();
        return n;
    }
    // A node under `parent` whose rectangle is centred at `centre` of the parent's lower-left
    // corner with `size`.
    static engine::Node* MakeNode(engine::Node* parent, const std::string& name,
                                  engine::Vec2 centre, engine::Vec2 size) {
        engine::Node* n = engine::Node::Create(name, parent);
        engine::RectTransform& r = n->Rect();
        r.SetAnchorMin({0, 0});
        r.SetAnchorMax({0, 0});
        r.SetPivot({0.5f, 0.5f});
        r.SetAnchoredPosition(centre);
        r.SetSizeDelta(size);
        return n;
    }
    static engine::Node* MakeBox(engine::Node* parent, const std::string& name, engine::Vec2 centre,
                                 engine::Vec2 size) {
        engine::Node* n = MakeNode(parent, name, centre, size);
        n->AddComponent<Box>();
        return n;
    }

    // One frame of input as the app loop runs it.
    static void Frame() {
        engine::Time::BeginFrame(1.0f / 60);
        engine::Input::BeginFrame();
        engine::LayoutRebuilder::RebuildAll();
        engine::EventSystem::Process();
        engine::World::Instance().RunUpdate();
        engine::World::Instance().RunLateUpdate();
        engine::World::Instance().RunEndOfFrame();
    }
    static void Tap(engine::Vec2 p, int id = 0) {
        engine::Input::InjectPointerDown(id, p);
        engine::Input::InjectPointerUp(id, p);
        Frame();
    }
    static void Down(engine::Vec2 p, int id = 0) {
        engine::Input::InjectPointerDown(id, p);
        Frame();
    }
    static void MoveTo(engine::Vec2 p, int id = 0) {
        engine::Input::InjectPointerMove(id, p);
        Frame();
    }
    static void Up(engine::Vec2 p, int id = 0) {
        engine::Input::InjectPointerUp(id, p);
        Frame();
    }

    engine::Node* canvas = nullptr;
};
