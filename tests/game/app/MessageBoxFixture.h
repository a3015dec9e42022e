#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/PopupManager.h"
#include "data/AssetLoader.h"
#include "engine/input/Input.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Node.h"
#include "engine/services/Services.h"
#include "game/app/MainSceneFixture.h"
#include "persistence/SaveData.h"
#include "platform/UIButton.h"

// The main scene object of MainSceneFixture with the English phrase table and one shipped popup
// built from the ui package, as the run builds it.
class MessageBoxFixture : public MainSceneFixture {
  protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        std::ifstream phrases(std::string(MIMBREL_TEST_SOURCE_DIR) +
                              "/content/phrases/Localization.csv");
        std::stringstream text;
        text << phrases.rdbuf();
        engine::Localization& localization = engine::Services::Get().localization;
        ASSERT_TRUE(localization.Load(text.str()));
        localization.SetLanguage("English");
        canvas = engine::Node::Create("PopupCanvas");
    }
    void TearDown() override {
        engine::Services::Get().localization.Load("Key,English,Korean,Russian\n");
        PopupManager::ResetOpenedPopups();
        MainSceneFixture::TearDown();
    }

    // Builds the popup `name` (its own layout file, included by the main scene) on the popup
    // canvas; returns its T.
    template <typename T>
    T* Build(const std::string& name) {
        const nlohmann::json* layout = AssetLoader::GetUI(name);
        if (!layout) return nullptr;
        engine::Node* node = engine::LayoutLoader::Instantiate(*layout, canvas, name);
        return node ? node->GetComponent<T>() : nullptr;
    }
    // Clicks a button as a tap would.
    static void Click(UIButton* button) {
        ASSERT_NE(button, nullptr);
        engine::PointerEventData data;
        button->OnPointerClick(data);
    }
    // Releases the Android back key in a new frame and lets the popup manager see it.
    static void ReleaseBackKey() {
        engine::Services::Get().appInfo.SetPlatform("android");
        engine::Input::InjectKey(true, engine::KeyCode::Escape);
        engine::Input::InjectKey(false, engine::KeyCode::Escape);
        engine::Input::BeginFrame();
        PopupManager::Instance()->Update();
        engine::Input::BeginFrame();
        engine::Services::Get().appInfo.SetPlatform("desktop");
    }
    // True when the node of a widget that the layout bound is shown.
    static bool Shown(const engine::Component* widget) {
        return widget && widget->GetNode()->ActiveInHierarchy();
    }

    engine::Node* canvas = nullptr;
};
