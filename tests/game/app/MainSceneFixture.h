#pragma once

#include <gtest/gtest.h>

#include "app/GameStatics.h"
#include "app/MainScene.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/services/Services.h"
#include "platform/AnalyticsManager.h"
#include "support/GameFolders.h"
#include "support/TempFolder.h"

// A main scene object built in code on the build's packages and a fresh data folder: the
// analytics component, then MainScene (whose wake opens the packages and loads the save data).
class MainSceneFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        engine::Log::Clear();
        GameFolders::Use(folder.Path());
        engine::Services& services = engine::Services::Get();
        services.appInfo.SetPlatform("desktop");
        services.analytics.ClearEvents();
        engine::World::Reset();
        engine::Input::Reset();
        GameStatics::ResetAll();
        mainObject = engine::Node::Create("MainScene");
        analytics = mainObject->AddComponent<AnalyticsManager>();
        mainScene = mainObject->AddComponent<MainScene>();
    }
    void TearDown() override {
        engine::World::Reset();
        engine::Input::Reset();
        GameStatics::ResetAll();
        GameFolders::Forget();
        engine::Services& services = engine::Services::Get();
        services.appInfo.SetPlatform("desktop");
    }

    // A member, so each test gets its own folder. It is destroyed after TearDown, when the
    // preferences in it are already closed.
    engine::TempFolder folder;
    engine::Node* mainObject = nullptr;
    AnalyticsManager* analytics = nullptr;
    MainScene* mainScene = nullptr;
};
