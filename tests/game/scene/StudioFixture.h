#pragma once

#include <gtest/gtest.h>

#include "app/GameStatics.h"
#include "data/AssetLoader.h"
#include "data/BackgroundData.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/services/Services.h"
#include "persistence/SaveData.h"
#include "scene/Background.h"
#include "support/GameFolders.h"
#include "support/TempFolder.h"

// The build's packages opened once per test program; per test a fresh world with a background
// built from its layout, loaded as a new background with dragging.
class StudioFixture : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        engine::Log::SetConsole(false);
        GameFolders::Use(DataFolder().Path());
        engine::Services& services = engine::Services::Get();
        services.appInfo.SetSystemMemoryMB(4096);
        GameStatics::ResetAll();
        AssetLoader::Initialize();
    }
    static void TearDownTestSuite() {
        engine::World::Reset();
        GameStatics::ResetAll();
        GameFolders::Forget();
        engine::Services& services = engine::Services::Get();
        services.appInfo.SetSystemMemoryMB(0);
    }
    void SetUp() override {
        engine::World::Reset();
        SaveData::InitializeSingleton();
        const nlohmann::json* layout = AssetLoader::GetUI("Background");
        ASSERT_NE(layout, nullptr);
        engine::Node* root = engine::LayoutLoader::Instantiate(*layout, nullptr, "Background");
        ASSERT_NE(root, nullptr);
        background = root->GetComponent<Background>();
        ASSERT_NE(background, nullptr);
        background->Load(nullptr, true);
    }
    void TearDown() override { engine::World::Reset(); }

    // The table record `typeId`; fails the test when the shipped table lacks it.
    static const BackgroundData& Item(int32_t typeId) {
        const BackgroundData* record = BackgroundData::Find(typeId);
        EXPECT_NE(record, nullptr) << "no background item " << typeId;
        // A static record keeps the returned reference valid after a failed lookup; the test is
        // already marked as failed by then.
        static const BackgroundData missing;
        return record ? *record : missing;
    }

    // Shipped items of each kind.
    static constexpr int32_t LetterA = 100006500;
    static constexpr int32_t Star = 200000100;
    static constexpr int32_t Cat = 200002000;
    static constexpr int32_t SpeechBubble = 300000100;

    Background* background = nullptr;

  private:
    static engine::TempFolder& DataFolder() {
        // Created on first use and kept until the program ends, so suites in one program share the
        // folder.
        static engine::TempFolder folder;
        return folder;
    }
};
