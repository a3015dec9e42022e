#pragma once

#include <gtest/gtest.h>

#include "app/GameStatics.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/services/PrefStore.h"
#include "engine/services/Services.h"
#include "support/TempFolder.h"

// A fresh data folder with an empty store and a new world per test; save data comes into being
// on first use. Tests that load tables of their own extend SetUp and TearDown.
class FreshSaveFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        engine::Log::Clear();
        engine::Services::Get().ClosePrefs();
        engine::Services::Get().folders.SetDataDir(folder.Path());
        engine::World::Reset();
        GameStatics::ResetAll();
        Prefs().DeleteAll();
        Prefs().Flush();
    }
    void TearDown() override {
        engine::World::Reset();
        GameStatics::ResetAll();
        engine::Services::Get().ClosePrefs();
        engine::Services::Get().folders.SetDataDir({});
    }

    static engine::PrefStore& Prefs() { return engine::Services::Get().Prefs(); }

    engine::TempFolder folder;
};
