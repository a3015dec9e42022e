/*
 * Drives the options and credits popups by clicks and by the event that asks for the options, then
 * checks what they leave in the save data, the preference store and the engine's services.
 * Requests to the desktop are recorded during a test, so an opened address can be compared as
 * data. The two popups hand over to each other: opening the credits closes the options, and
 * closing the credits brings them back.
 */
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/MissionKind.h"
#include "app/ShellEvents.h"
#include "engine/render/Text.h"
#include "game/app/MessageBoxFixture.h"
#include "options/Credit.h"
#include "options/Option.h"
#include "platform/ToggleButton.h"

namespace {

class OptionTest : public MessageBoxFixture {
  protected:
    void SetUp() override {
        MessageBoxFixture::SetUp();
        engine::DesktopServices& desktop = engine::Services::Get().desktop;
        // The flag belongs to a service that outlives the fixture, so its old value is read before
        // it is changed and put back in TearDown.
        wasRecordOnly = desktop.RecordOnly();
        desktop.SetRecordOnly(true);
        desktop.ClearRecorded();
        option = Build<Option>("Option");
        credit = Build<Credit>("Credit");
        ASSERT_NE(option, nullptr);
        ASSERT_NE(credit, nullptr);
        saveData = SaveData::Instance();
        ASSERT_NE(saveData, nullptr);
    }
    void TearDown() override {
        engine::Services& services = engine::Services::Get();
        services.desktop.ClearRecorded();
        services.desktop.SetRecordOnly(wasRecordOnly);
        // The toggle test switches this off on its way. Restoring it here also covers a test that
        // stops before it has switched it on again.
        services.pushMessaging.SetAutoRegister(true);
        MessageBoxFixture::TearDown();
    }
    // The options record as written to the preference store.
    static nlohmann::json StoredOption() {
        // A missing key yields an empty object, so a test can compare or index the result where an
        // empty text would fail to parse.
        return nlohmann::json::parse(
            engine::Services::Get().Prefs().GetString(SaveData::OptionKey, "{}"));
    }
    // The addresses opened so far.
    static std::vector<std::string> OpenedUrls() {
        std::vector<std::string> urls;
        for (const auto& request : engine::Services::Get().desktop.Recorded())
            if (request.kind == "open-url") urls.push_back(request.target);
        return urls;
    }

    Option* option = nullptr;
    Credit* credit = nullptr;
    SaveData* saveData = nullptr;
    bool wasRecordOnly = false;
};

// The mission is reported on every platform in the table, also on the desktop, where no address is
// opened.
TEST_F(OptionTest, RatingReportsTheReviewMissionAndOpensTheStoreOnlyOnDevices) {
    struct Case {
        const char* platform;
        std::vector<std::string> urls;
    };
    const Case cases[] = {
        {"desktop", {}}, {"android", {Option::AndroidStoreUrl}}, {"ios", {Option::IosStoreUrl}}};
    // Declared before the subscription, so it is destroyed after it and the callback cannot write
    // to a dead vector.
    std::vector<MissionKind> reported;
    Subscription listening =
        ShellEvents::MissionProgress.Subscribe([&](MissionKind kind) { reported.push_back(kind); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.platform);
        engine::Services::Get().appInfo.SetPlatform(c.platform);
        // Both records are emptied for each platform; otherwise the expected lists would have to
        // grow with the loop.
        engine::Services::Get().desktop.ClearRecorded();
        reported.clear();
        ShellEvents::OptionsAsked.Publish(Signal{});
        Click(option->evaluationButton);
        EXPECT_EQ(OpenedUrls(), c.urls);
        EXPECT_EQ(reported, std::vector<MissionKind>{MissionKind::WriteReview});
        option->Close();
    }
}

TEST_F(OptionTest, OpeningShowsTheSavedOptionsAndTheTermsOnlyInKorean) {
    // Sound and push get opposite values, so two buttons mixed up with each other would fail the
    // test.
    saveData->option.sound = false;
    saveData->option.push = true;
    saveData->SaveOptions();
    // Setting the buttons to the saved values must not count as a tap that saves. The stored
    // record is compared with this one after each opening.
    const nlohmann::json before = StoredOption();
    for (const char* language : {"English", "Korean", "Russian"}) {
        SCOPED_TRACE(language);
        engine::Services::Get().localization.SetLanguage(language);
        ShellEvents::OptionsAsked.Publish(Signal{});
        EXPECT_TRUE(option->IsOpened());
        EXPECT_FALSE(option->soundButton->IsOn());
        EXPECT_TRUE(option->pushButton->IsOn());
        EXPECT_EQ(Shown(option->termsButton), std::string(language) == "Korean");
        EXPECT_EQ(StoredOption(), before);
        option->Close();
    }
}

// Both options start on, so the first pair of clicks turns them off and the second turns them on
// again. The stored record is read right after a click, with no closing of the popup in between.
TEST_F(OptionTest, TogglesSwitchTheirServiceAndSaveAtOnce) {
    engine::PushMessaging& push = engine::Services::Get().pushMessaging;
    option->Open();
    Click(option->soundButton);
    EXPECT_FALSE(saveData->option.sound);
    EXPECT_EQ(StoredOption()["sound"], false);
    Click(option->pushButton);
    EXPECT_FALSE(push.AutoRegister());
    EXPECT_EQ(StoredOption()["push"], false);
    Click(option->soundButton);
    Click(option->pushButton);
    EXPECT_TRUE(push.AutoRegister());
    EXPECT_EQ(StoredOption()["sound"], true);
    EXPECT_EQ(StoredOption()["push"], true);
}

TEST_F(OptionTest, CreditsShowTheCreditsTextAndCloseBackToTheOptions) {
    option->Open();
    Click(option->creditButton);
    EXPECT_FALSE(option->IsOpened());
    EXPECT_TRUE(credit->IsOpened());
    EXPECT_NE(credit->creditText->GetText().find("Mimbrel"), std::string::npos);
    Click(credit->closeButton);
    EXPECT_FALSE(credit->IsOpened());
    EXPECT_TRUE(option->IsOpened());
}

}  // namespace
