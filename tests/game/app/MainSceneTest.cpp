/*
 * Drives the main scene by hand, one update or fixed step at a time, and checks its wake, the
 * studio and editing modes, the spin wheel clock and the cookie report. The base fixture has
 * already woken the scene when a test body begins, but its start runs only with the first
 * RunUpdate. Tests of the modes therefore call BuildModeObjects before that update, so that start
 * finds the objects to show and hide.
 */
#include "game/app/MainSceneFixture.h"
#include "character/Character.h"
#include "engine/scene/Time.h"
#include "persistence/SaveData.h"

namespace {

class MainSceneTest : public MainSceneFixture {
  protected:
    // Gives the main scene the studio canvas with two children and the two editing objects.
    void BuildModeObjects() {
        studio = engine::Node::Create("MainCanvas");
        studioChildren = {engine::Node::Create("Studio", studio),
                          engine::Node::Create("Frame", studio)};
        editBackground = engine::Node::Create("EditingBackground");
        editCharacter = engine::Node::Create("EditingCharacter");
        mainScene->mainCanvas = studio;
        mainScene->editingBackground = editBackground;
        mainScene->editingCharacter = editCharacter->AddComponent<Character>();
    }
    // Not the opposite of StudioHidden: with one child shown and one hidden both return false, so
    // a half-done switch fails either check. Without BuildModeObjects there are no children and
    // both return true.
    bool StudioShown() const {
        for (engine::Node* child : studioChildren)
            if (!child->ActiveSelf()) return false;
        return true;
    }
    bool StudioHidden() const {
        for (engine::Node* child : studioChildren)
            if (child->ActiveSelf()) return false;
        return true;
    }

    engine::Node* studio = nullptr;
    std::vector<engine::Node*> studioChildren;
    engine::Node* editBackground = nullptr;
    engine::Node* editCharacter = nullptr;
};

TEST_F(MainSceneTest, WakeOpensThePackagesAndLoadsTheSaveData) {
    EXPECT_EQ(MainScene::Instance(), mainScene);
    EXPECT_EQ(mainScene->AnalyticsManager(), analytics);
    EXPECT_TRUE(engine::Log::Contains("Package tables completed"));
    EXPECT_TRUE(engine::Log::Contains("Load SaveData Completed!"));
    EXPECT_EQ(engine::Services::Get().Prefs().GetInt("Cookie"), 300);
    const auto entries = engine::Log::Entries();
    // Index of the first log entry containing `text`, or the entry count when there is none. A
    // missing device line thus gets the highest value and fails the order check below.
    auto at = [&](std::string_view text) {
        for (size_t i = 0; i < entries.size(); ++i)
            if (entries[i].text.find(text) != std::string::npos) return i;
        return entries.size();
    };
    EXPECT_LT(at("graphics device version : "), at("Load SaveData..."))
        << "the packages open before the save data loads";
}

TEST_F(MainSceneTest, StartEntersStudioModeAndStartsTheSpinWheelClock) {
    BuildModeObjects();
    // -1 is the stopped clock, so the 0 expected below can only come from start.
    mainScene->SetLastSpinWheelTime(-1);
    engine::World::Instance().RunUpdate();
    EXPECT_FALSE(editCharacter->ActiveSelf());
    EXPECT_FALSE(editBackground->ActiveSelf());
    EXPECT_TRUE(StudioShown());
    EXPECT_EQ(mainScene->LastSpinWheelTime(), 0.0f);
}

TEST_F(MainSceneTest, SpinWheelClockGrowsOnFixedStepsUntilAccepted) {
    engine::World::Instance().RunUpdate();
    for (int i = 0; i < 50; ++i) engine::World::Instance().RunFixedStep();
    // The clock adds up 50 float steps, so the tolerance is wider than for the single step further
    // down.
    EXPECT_NEAR(mainScene->LastSpinWheelTime(), 50 * engine::Time::FixedDeltaTime(), 1e-4);

    mainScene->OnSpinWheelClosed(false);
    EXPECT_EQ(mainScene->LastSpinWheelTime(), 0.0f);
    engine::World::Instance().RunFixedStep();
    EXPECT_NEAR(mainScene->LastSpinWheelTime(), engine::Time::FixedDeltaTime(), 1e-6);

    // Accepting stops the clock at -1, and the 500 steps after it must not move it. Declining,
    // above, only restarts it from 0.
    mainScene->OnSpinWheelClosed(true);
    for (int i = 0; i < 500; ++i) engine::World::Instance().RunFixedStep();
    EXPECT_EQ(mainScene->LastSpinWheelTime(), -1.0f) << "accepted: stopped for the rest of the run";
}

TEST_F(MainSceneTest, ModeSwitchesShowAndHideTheEditors) {
    BuildModeObjects();
    engine::World::Instance().RunUpdate();

    // Null means that there is no saved character to load; the slot is still selected.
    mainScene->EditCharacter(3, nullptr);
    EXPECT_TRUE(StudioHidden());
    EXPECT_TRUE(editBackground->ActiveSelf());
    EXPECT_TRUE(editCharacter->ActiveSelf());
    EXPECT_EQ(mainScene->SelectedSlotId(), 3);

    mainScene->EditScene();
    EXPECT_TRUE(StudioShown());
    EXPECT_FALSE(editBackground->ActiveSelf());
    EXPECT_FALSE(editCharacter->ActiveSelf());
    EXPECT_EQ(mainScene->SelectedSlotId(), 3) << "kept until the next edit";

    // Shows the background object without the character, and sets the slot from 3 back to 0.
    mainScene->CreateNewBackground();
    EXPECT_TRUE(StudioHidden());
    EXPECT_TRUE(editBackground->ActiveSelf());
    EXPECT_FALSE(editCharacter->ActiveSelf());
    EXPECT_EQ(mainScene->SelectedSlotId(), 0);

    Character* character = mainScene->editingCharacter.Get();
    character->characterName = "Mina";
    // Set by hand, so that the false expected after CreateNewCharacter proves a reset.
    character->IsDirty = true;
    mainScene->CreateNewCharacter();
    EXPECT_TRUE(editCharacter->ActiveSelf());
    EXPECT_EQ(mainScene->SelectedSlotId(), 0);
    EXPECT_FALSE(character->IsDirty) << "a new character starts from reset parts";

    // A slot and a hair colour that differ from the state left above, so the checks can only pass
    // if the saved data was taken over.
    SaveDataCharacter saved;
    saved.slotId = 5;
    saved.name = "Saved";
    saved.hairColor = {0.1f, 0.2f, 0.3f, 1};
    saved.subHairColor = {0.1f, 0.2f, 0.3f, 1};
    mainScene->EditCharacter(5, &saved);
    EXPECT_EQ(mainScene->SelectedSlotId(), 5);
    EXPECT_EQ(character->HairMainColor, saved.hairColor) << "a saved character is loaded";
}

TEST_F(MainSceneTest, CookieReportWaitsForAnalytics) {
    SaveData* saveData = SaveData::Instance();
    // Loading the save data already leaves the count marked as changed, so the first Update has
    // something to report.
    ASSERT_TRUE(saveData->isCookieValueDirty);
    saveData->Update();
    EXPECT_FALSE(saveData->isCookieValueDirty);
    EXPECT_FALSE(engine::Services::Get().analytics.Find("change_virtual_currency"))
        << "analytics not ready: the report is dropped";

    analytics->SetAnalyticsInitialized(true);
    // Two changes before one Update give one event with the last value, 320. The second Update
    // finds the mark cleared and sends nothing. The total of 1 also shows that the report dropped
    // earlier was not sent late.
    saveData->Cookie.SetValue(310);
    saveData->Cookie.SetValue(320);
    saveData->Update();
    saveData->Update();
    const auto events = engine::Services::Get().analytics.Events();
    ASSERT_EQ(events.size(), 1u) << "one report per frame however often the count changed";
    EXPECT_EQ(events[0].name, "change_virtual_currency");
    EXPECT_EQ(events[0].params, (engine::Analytics::Params{{"current_value", "320"}}));

    // The flag decides whether the purchase is reported: item 700210 with true is, item 700211
    // with false is not.
    saveData->PurchaseItem(700210, true);
    EXPECT_TRUE(engine::Services::Get().analytics.Find("purchase_item", {{"item_id", "700210"}}));
    saveData->PurchaseItem(700211, false);
    EXPECT_FALSE(engine::Services::Get().analytics.Find("purchase_item", {{"item_id", "700211"}}));
}

}  // namespace
