/*
 * Loads the Start, Loading and Main scenes one at a time after configuring the game as a run does,
 * and checks that the fields of their scene classes were bound to real objects. Missing bindings
 * are caught in two ways: by looking at chosen fields, and by counting the warnings that loading
 * left in the log. The log is cleared before each test, so the count belongs to that test's scene.
 */
#include <gtest/gtest.h>

#include "app/GameBoot.h"
#include "app/GameStatics.h"
#include "app/LoadingScene.h"
#include "app/MainScene.h"
#include "app/PopupManager.h"
#include "app/StartScene.h"
#include "app/WaitingCover.h"
#include "character/Character.h"
#include "core/SoundPlayer.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/scene/World.h"
#include "engine/services/Services.h"
#include "support/GameFolders.h"
#include "support/TempFolder.h"

namespace {

// The shipped scenes, read from the build's ui package as a run reads them.
class SceneLayoutTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        engine::Log::Clear();
        // The data folder is chosen before Configure runs, so the boot works on the temporary
        // folder.
        GameFolders::Use(folder.Path());
        engine::World::Reset();
        GameStatics::ResetAll();
        ASSERT_TRUE(GameBoot::Configure());
    }
    // Drops the loaded scene while the game is still configured, then shuts the boot down before
    // the data folder is forgotten.
    void TearDown() override {
        engine::World::Reset();
        GameStatics::ResetAll();
        GameBoot::Shutdown();
        GameFolders::Forget();
    }
    // Warnings of the layout binder about fields of `scene` that name nothing usable.
    static int BindingWarnings(const std::string& scene) {
        int count = 0;
        // An entry counts when its level is not Info, its text starts with the scene's name and a
        // colon, and "sprite" appears nowhere in it. For "Start", a warning beginning "Main:" is
        // passed over.
        for (const auto& e : engine::Log::Entries())
            if (e.level != engine::Log::Level::Info && e.text.starts_with(scene + ":") &&
                e.text.find("sprite") == std::string::npos)
                ++count;
        return count;
    }

    engine::TempFolder folder;
};

TEST_F(SceneLayoutTest, StartBindsItsFields) {
    ASSERT_TRUE(engine::World::Instance().LoadScene("Start"));
    StartScene* start = StartScene::Instance();
    ASSERT_NE(start, nullptr);
    EXPECT_NE(start->version, nullptr);
    EXPECT_NE(start->linkButton, nullptr);
    EXPECT_NE(start->startButton, nullptr);
    EXPECT_EQ(BindingWarnings("Start"), 0);
}

TEST_F(SceneLayoutTest, LoadingHasAFilledProgressBar) {
    ASSERT_TRUE(engine::World::Instance().LoadScene("Loading"));
    auto loading = engine::World::Instance().FindObjectsOfType<LoadingScene>();
    // Fatal, because the lines below index the first element.
    ASSERT_EQ(loading.size(), 1u);
    ASSERT_NE(loading[0]->progressBar, nullptr);
    EXPECT_EQ(loading[0]->progressBar->GetType(), engine::Image::Type::Filled);
    EXPECT_EQ(BindingWarnings("Loading"), 0);
}

TEST_F(SceneLayoutTest, MainHoldsTheSharedObjectsAndOnePopupPerClass) {
    ASSERT_TRUE(engine::World::Instance().LoadScene("Main"));
    MainScene* main = MainScene::Instance();
    ASSERT_NE(main, nullptr);
    EXPECT_NE(main->AnalyticsManager(), nullptr);
    EXPECT_NE(main->bgmMain, nullptr);
    EXPECT_NE(main->bgmSub, nullptr);
    EXPECT_NE(main->uiCanvas, nullptr);
    EXPECT_TRUE(main->editingCharacter);
    EXPECT_TRUE(main->editingBackground);
    EXPECT_TRUE(main->mainCanvas);
    ASSERT_TRUE(main->uiCover);
    EXPECT_FALSE(main->uiCover->ActiveSelf()) << "hidden when the main scene wakes";
    EXPECT_NE(WaitingCover::Instance(), nullptr);
    EXPECT_FALSE(WaitingCover::Instance()->GetNode()->ActiveSelf());
    ASSERT_NE(SoundPlayer::Instance(), nullptr);
    EXPECT_NE(SoundPlayer::Instance()->audioSource, nullptr);
    // The node names tie each singleton to the object of that name, so an instance living on some
    // other node would fail here.
    EXPECT_EQ(SoundPlayer::Instance()->GetNode()->Name(), "SoundPlayer");
    EXPECT_EQ(PopupManager::Instance()->GetNode()->Name(), "PopupManager");
    EXPECT_EQ(BindingWarnings("Main"), 0);
    // This message begins with "[Singleton]" and not "Main:", so BindingWarnings would not count
    // it and the log is searched for it separately.
    EXPECT_FALSE(engine::Log::Contains("[Singleton] Something went really wrong"));
}

}  // namespace
