/*
 * Drives the device-facing components through simulated frames, keys and touches: quitting with
 * the back key, analytics and push messages, safe area, localized texts and opening text fields by
 * touch. DeviceServicesTest prepares the shared engine services and puts them back afterwards,
 * because they outlive each test. The derived fixtures add the component under test and run a
 * frame so that it has started before any input arrives. Tests then inject input, advance frames
 * and read the result from the services or the widgets.
 */
#include <string>

#include "app/Popup.h"
#include "app/PopupManager.h"
#include "engine/render/Text.h"
#include "engine/widgets/InputField.h"
#include "game/platform/PlatformFixture.h"
#include "platform/AnalyticsManager.h"
#include "platform/BackButtonQuit.h"
#include "platform/LocalizedText.h"
#include "platform/LocalizedTextLineSpacing.h"
#include "platform/ReleaseInputOpenKeyboard.h"
#include "platform/SafeArea.h"

// A popup of the test.
class ProbePopup : public Popup<ProbePopup> {};

namespace {

// The header row names the languages as SetLanguage expects them, and each later row gives a key
// and its text in that column order.
constexpr const char* Phrases =
    "Key,English,Korean,Russian\n"
    "Text/ConfirmQuit,Press back again to quit.,한 번 더 누르면 앱이 종료됩니다.,Ещё раз\n"
    "Text/Hello,Hello,안녕,Привет\n";

class DeviceServicesTest : public PlatformFixture {
  protected:
    void SetUp() override {
        PlatformFixture::SetUp();
        engine::Services& services = engine::Services::Get();
        ASSERT_TRUE(services.localization.Load(Phrases));
        services.localization.SetLanguage("English");
        services.desktop.SetRecordOnly(true);
        // The handler captures this fixture, so TearDown has to remove it before the fixture is
        // destroyed.
        services.desktop.SetQuitHandler([this] { ++quits; });
        ClearToast();
    }
    void TearDown() override {
        engine::Services& services = engine::Services::Get();
        services.desktop.SetQuitHandler(nullptr);
        ClearToast();
        // A test may end in another language, with analytics forced off or with changed insets,
        // and the next one would inherit that.
        services.localization.SetLanguage("English");
        services.analytics.SetForceUnavailable(false);
        services.pushMessaging.SetAutoRegister(true);
        engine::Screen::SetSafeArea({0, 0, 1920, 1080});
        PlatformFixture::TearDown();
    }
    // Ends a toast that an earlier case left (the clocks start again at 0 in every case).
    static void ClearToast() { engine::Services::Get().desktop.ShowToast("", 0, -1); }
    // No toast reads as an empty string, so tests can compare without checking the optional.
    static std::string Toast() {
        return engine::Services::Get().desktop.CurrentToast().value_or("");
    }

    int quits = 0;
};

class BackButtonQuitTest : public DeviceServicesTest {
  protected:
    void SetUp() override {
        DeviceServicesTest::SetUp();
        // The quit handler answers the back key only on this platform.
        engine::Services::Get().appInfo.SetPlatform("android");
        quitHandler = mainObject->AddComponent<BackButtonQuit>();
        engine::Node::Create("PopupManager")->AddComponent<PopupManager>();
        Frame();
    }
    BackButtonQuit* quitHandler = nullptr;
};

TEST_F(BackButtonQuitTest, FirstReleaseShowsTheToastAndASecondWithinTwoSecondsQuits) {
    BackKey();
    EXPECT_EQ(Toast(), "Press back again to quit.");
    EXPECT_TRUE(quitHandler->IsShowToast());
    EXPECT_EQ(quits, 0);
    // 1.5 seconds is still inside the two-second window, so the next release counts as the second
    // one.
    Run(1.5f);
    BackKey();
    EXPECT_EQ(quits, 1);
}

TEST_F(BackButtonQuitTest, AReleaseAfterTheToastShowsItAgainInTheCurrentLanguage) {
    BackKey();
    Run(2.0f);
    EXPECT_FALSE(quitHandler->IsShowToast());
    EXPECT_EQ(Toast(), "");
    // The language changes between the two toasts, so the text has to be looked up each time it is
    // shown.
    engine::Services::Get().localization.SetLanguage("Korean");
    BackKey();
    EXPECT_EQ(quits, 0);
    EXPECT_EQ(Toast(), "한 번 더 누르면 앱이 종료됩니다.");
}

TEST_F(BackButtonQuitTest, WithAPopupOpenTheBackKeyClosesItInsteadOfAskingToQuit) {
    ProbePopup* popup = engine::Node::Create("Probe", canvas)->AddComponent<ProbePopup>();
    popup->Open();
    // Opening the popup disables the quit handler, and closing it enables the handler again. Both
    // happen around one key release, which must not be counted by both.
    EXPECT_FALSE(quitHandler->Enabled());
    BackKey();
    EXPECT_FALSE(popup->IsOpened());
    EXPECT_TRUE(quitHandler->Enabled());
    EXPECT_EQ(Toast(), "") << "the release that closed the popup does not reach the quit handler";
    BackKey();
    EXPECT_EQ(Toast(), "Press back again to quit.");
}

TEST_F(BackButtonQuitTest, OtherPlatformsIgnoreTheBackKey) {
    for (const char* platform : {"desktop", "ios"}) {
        SCOPED_TRACE(platform);
        // The component was set up under android, so the platform has to be looked at when the key
        // arrives and not just once at the start.
        engine::Services::Get().appInfo.SetPlatform(platform);
        BackKey();
        BackKey();
        EXPECT_EQ(Toast(), "");
        EXPECT_EQ(quits, 0);
    }
}

class AnalyticsManagerTest : public DeviceServicesTest {
  protected:
    // Starts the component (its dependency check) and waits for the answer on the main thread.
    void StartAndWait() {
        Frame();
        // Gives the dependency check about one second, 500 rounds of 2 ms, and stops early on
        // success or on the logged failure. Each round needs a frame, because the answer takes
        // effect on the main thread.
        for (int i = 0; i < 500 && !analytics->AnalyticsInitialized() &&
                        !engine::Log::Contains("Could not resolve");
             ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
            Frame();
        }
    }
};

TEST_F(AnalyticsManagerTest, AvailableServiceInitialisesAndReportsTheLoadedBalanceOnce) {
    saveData->Update();  // the report of the load frame, dropped: analytics is not ready
    StartAndWait();
    ASSERT_TRUE(analytics->AnalyticsInitialized());
    // Further frames would bring a second event if the balance were reported again without a
    // change.
    Frame();
    Frame();
    const auto events = engine::Services::Get().analytics.Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].name, "change_virtual_currency");
    EXPECT_EQ(events[0].params, (engine::Analytics::Params{{"current_value", "300"}}));
}

TEST_F(AnalyticsManagerTest, UnavailableServiceLogsOneErrorAndDropsEvents) {
    engine::Services::Get().analytics.SetForceUnavailable(true);
    StartAndWait();
    EXPECT_FALSE(analytics->AnalyticsInitialized());
    EXPECT_EQ(engine::Log::Count("Could not resolve all analytics dependencies: Disabled"), 1);
    // An event sent while the service is unavailable is dropped, not kept for later.
    analytics->SendEvent("spinwheel", {{"value", "1"}});
    Frame();
    EXPECT_TRUE(engine::Services::Get().analytics.Events().empty());
}

TEST_F(AnalyticsManagerTest, PushOptionDecidesTokenRegistrationAndTheTokenIsNeverLogged) {
    for (bool push : {false, true}) {
        SCOPED_TRACE(push ? "push on" : "push off");
        // Both passes share one log, so it is emptied for the counts to belong to this pass.
        engine::Log::Clear();
        saveData->option.push = push;
        AnalyticsManager* manager =
            engine::Node::Create("Analytics")->AddComponent<AnalyticsManager>();
        // Passes the answer in directly, which spares the wait for the real check. The push option
        // has to be set before this call.
        manager->OnDependencyStatus(engine::Analytics::DependencyStatus::Available);
        engine::PushMessaging& messaging = engine::Services::Get().pushMessaging;
        EXPECT_EQ(messaging.AutoRegister(), push);
        std::string token;
        messaging.Register([&](const std::string& t) { token = t; });
        messaging.Deliver({"studio-news", "hello"});
        Frame();
        EXPECT_EQ(engine::Log::Count("Received a push registration token"), push ? 1 : 0);
        EXPECT_EQ(engine::Log::Count("Received a new message from: studio-news"), push ? 1 : 0);
        if (push) {
            // An empty token would be found in every log entry, so the search below needs a real
            // one.
            ASSERT_FALSE(token.empty());
            for (const auto& entry : engine::Log::Entries())
                EXPECT_EQ(entry.text.find(token), std::string::npos) << entry.text;
        }
        // The message sent after this has its own sender name, so the log need not be cleared to
        // tell it from the earlier one.
        engine::Node::DestroyImmediate(manager->GetNode());
        messaging.Deliver({"after", "gone"});
        Frame();
        EXPECT_FALSE(engine::Log::Contains("from: after"))
            << "a destroyed component stops listening";
    }
}

TEST_F(DeviceServicesTest, SafeAreaTakesTheHorizontalInsetsAsAnchors) {
    engine::Node* panel = MakeNode(canvas, "Panel", {50, 40}, {0, 0});
    panel->Rect().SetAnchorMin({0, 0.1f});
    panel->Rect().SetAnchorMax({1, 0.9f});
    SafeArea* safeArea = panel->AddComponent<SafeArea>();
    // The left inset is 88 and the width 2224 of 2400, so the anchors become 88 / 2400 = 0.0367
    // and (88 + 2224) / 2400 = 0.9633.
    safeArea->Apply(88, 2224, 2400);
    EXPECT_NEAR(panel->Rect().AnchorMin().x, 0.0367f, 1e-4f);
    EXPECT_NEAR(panel->Rect().AnchorMax().x, 0.9633f, 1e-4f);
    EXPECT_FLOAT_EQ(panel->Rect().AnchorMin().y, 0.1f);
    EXPECT_FLOAT_EQ(panel->Rect().AnchorMax().y, 0.9f);
    // The horizontal offset of 50 is reset so that the anchors alone place the panel, while the
    // vertical 40 stays.
    EXPECT_EQ(panel->Rect().AnchoredPosition(), engine::Vec2(0, 40));
}

TEST_F(DeviceServicesTest, SafeAreaStartsFromTheScreensSafeArea) {
    engine::Screen::SetSize(2400, 1080);
    engine::Screen::SetSafeArea({88, 0, 2224, 1080});
    engine::Node* panel = MakeNode(canvas, "Panel", {0, 0}, {0, 0});
    panel->AddComponent<SafeArea>();
    Frame();
    EXPECT_NEAR(panel->Rect().AnchorMin().x, 88.0f / 2400, 1e-6f);
    EXPECT_NEAR(panel->Rect().AnchorMax().x, 2312.0f / 2400, 1e-6f);

    // Without insets the panel keeps its anchored position and spans the whole width.
    engine::Screen::SetSafeArea({0, 0, 2400, 1080});
    // A second panel is used because the component takes the safe area when it starts.
    engine::Node* full = MakeNode(canvas, "Full", {30, 0}, {0, 0});
    full->AddComponent<SafeArea>();
    Frame();
    EXPECT_FLOAT_EQ(full->Rect().AnchorMin().x, 0);
    EXPECT_FLOAT_EQ(full->Rect().AnchorMax().x, 1);
    EXPECT_EQ(full->Rect().AnchoredPosition(), engine::Vec2(30, 0));
}

TEST_F(DeviceServicesTest, LocalizedTextsFollowTheLanguage) {
    // The font depends on the language, and the line spacing component picks its value by font.
    engine::Text::SetFontPathProvider([](bool bold) {
        auto& l = engine::Services::Get().localization;
        return l.FontPathFor(l.CurrentLanguage(), bold).string();
    });
    engine::Node* node = MakeNode(canvas, "Label", {100, 100}, {300, 60});
    engine::Text* text = node->AddComponent<engine::Text>();
    LocalizedText* localized = node->AddComponent<LocalizedText>();
    LocalizedTextLineSpacing* spacing = node->AddComponent<LocalizedTextLineSpacing>();
    // While the label uses this font, as in Korean, the spacing is 1.3; with another font, as in
    // Russian, it falls back to 0.9.
    spacing->font = "NanumSquareRoundR";
    spacing->lineSpacing = 1.3f;
    spacing->fallbackLineSpacing = 0.9f;
    localized->SetKey("Text/Hello");
    EXPECT_EQ(text->GetText(), "Hello");
    engine::Services::Get().localization.SetLanguage("Korean");
    EXPECT_EQ(text->GetText(), "안녕");
    EXPECT_FLOAT_EQ(text->LineSpacing(), 1.3f);
    engine::Services::Get().localization.SetLanguage("Russian");
    EXPECT_EQ(text->GetText(), "Привет");
    EXPECT_FLOAT_EQ(text->LineSpacing(), 0.9f);
    // Hidden texts stop following and catch up when shown again.
    node->SetActive(false);
    engine::Services::Get().localization.SetLanguage("Korean");
    EXPECT_EQ(text->GetText(), "Привет");
    node->SetActive(true);
    EXPECT_EQ(text->GetText(), "안녕");
    EXPECT_FLOAT_EQ(text->LineSpacing(), 1.3f);
    // The provider is static and TearDown does not reset it, so it would stay in force for later
    // tests.
    engine::Text::SetFontPathProvider(nullptr);
}

class ReleaseInputOpenKeyboardTest : public DeviceServicesTest {
  protected:
    void SetUp() override {
        DeviceServicesTest::SetUp();
        // The component sits on the canvas and not on the field, so one instance serves all the
        // fields below it.
        canvas->AddComponent<ReleaseInputOpenKeyboard>();
        engine::Node* node = MakeImage(canvas, "Field", {500, 500}, {300, 60});
        engine::Node* label = engine::Node::Create("Text", node);
        label->Rect().Stretch();
        field = node->AddComponent<engine::InputField>();
        field->SetTextComponent(label->AddComponent<engine::Text>());
        // The field starts locked; the component unlocks it for one edit and locks it again.
        field->SetInteractable(false);
        // The text box's own end-edit handling.
        field->onEndEdit.AddListener([this](const std::string& text) { ended.push_back(text); });
        Frame();
    }
    // A finger touches down and lifts at `p`.
    static void Touch(engine::Vec2 p) { Tap(p, 1); }
    // Types `text` and return, which ends editing, then lets the closing routine finish.
    static void TypeAndReturn(const std::string& text) {
        // The text gets a frame of its own, so that it is in the field before return ends the
        // editing.
        engine::Input::InjectText(text);
        Frame();
        engine::Input::InjectKey(true, engine::KeyCode::Return);
        engine::Input::InjectKey(false, engine::KeyCode::Return);
        Frame();
        Frame();
    }

    engine::InputField* field = nullptr;
    std::vector<std::string> ended;
};

TEST_F(ReleaseInputOpenKeyboardTest, ReleasedTouchOpensTheFieldAndEndOfEditingLocksItAgain) {
    Touch({500, 500});
    EXPECT_TRUE(field->Interactable());
    EXPECT_TRUE(field->IsFocused());
    EXPECT_EQ(engine::EventSystem::CurrentSelected(), field->GetNode());
    // One listener is the fixture's own, the other was added by the component for this edit.
    EXPECT_EQ(field->onEndEdit.ListenerCount(), 2u);
    TypeAndReturn("one");
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(field->Interactable());
    EXPECT_EQ(field->onEndEdit.ListenerCount(), 1u) << "only the listener it added goes";
    EXPECT_EQ(ended, (std::vector<std::string>{"one"}));
}

TEST_F(ReleaseInputOpenKeyboardTest, EditingTwiceRunsTheTextBoxHandlingBothTimes) {
    Touch({500, 500});
    TypeAndReturn("one");
    Touch({500, 500});
    TypeAndReturn("two");
    // The field keeps its text between edits and typing continues at the end, so the second call
    // receives both words.
    EXPECT_EQ(ended, (std::vector<std::string>{"one", "onetwo"}));
    EXPECT_FALSE(field->Interactable());
    // A listener left behind by each edit would raise this count.
    EXPECT_EQ(field->onEndEdit.ListenerCount(), 1u);
}

TEST_F(ReleaseInputOpenKeyboardTest, FieldUnderAButtonOfAHigherCanvasStaysClosed) {
    engine::Node* ui = engine::Node::Create("UI");
    // The higher sorting order puts this canvas in front of the one that holds the field.
    ui->AddComponent<engine::Canvas>()->SetSortingOrder(10);
    MakeImage(ui, "Button", {500, 500}, {100, 100});
    Frame();
    Touch({500, 500});
    EXPECT_FALSE(field->IsFocused());
    // 620 lies beyond the 100 units of the button but still within the 300 units of the field.
    Touch({620, 500});
    EXPECT_TRUE(field->IsFocused()) << "beside the button the field still opens";
}

TEST_F(ReleaseInputOpenKeyboardTest, FieldCoveredWhenTheTouchWentDownStaysClosed) {
    // A button above the field that goes away on its own click (a delete button).
    engine::Node* button = MakeImage(canvas, "Button", {500, 500}, {80, 80});
    engine::Input::InjectPointerDown(1, {500, 500});
    Frame();
    // Hidden between touch and lift, the button leaves only the field under the finger at the
    // release. What was hit when the touch went down has to decide.
    button->SetActive(false);
    engine::Input::InjectPointerUp(1, {500, 500});
    Frame();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(field->Interactable());
    Touch({500, 500});
    EXPECT_TRUE(field->IsFocused()) << "uncovered, it opens";
}

TEST_F(ReleaseInputOpenKeyboardTest, OnlyTheTopmostOfTwoOverlappingFieldsOpens) {
    // A note placed over the field: drawn later, so hit first.
    engine::Node* note = MakeImage(canvas, "Note", {520, 500}, {200, 60});
    engine::Node* label = engine::Node::Create("Text", note);
    label->Rect().Stretch();
    auto* top = note->AddComponent<engine::InputField>();
    top->SetTextComponent(label->AddComponent<engine::Text>());
    // Both fields start locked, so the component alone decides which one opens.
    top->SetInteractable(false);
    Frame();
    Touch({520, 500});
    EXPECT_TRUE(top->IsFocused());
    EXPECT_FALSE(field->IsFocused());
    EXPECT_FALSE(field->Interactable()) << "the covered field is not opened at all";
    TypeAndReturn("typed");
    EXPECT_EQ(top->GetText(), "typed");
    EXPECT_EQ(field->GetText(), "");
    // The fixture's listener belongs to the covered field, so the edit of the note must not reach
    // it.
    EXPECT_TRUE(ended.empty());
}

TEST_F(ReleaseInputOpenKeyboardTest, TouchOverNoFieldDoesNothing) {
    Touch({1500, 900});
    EXPECT_FALSE(field->Interactable());
    EXPECT_FALSE(field->IsFocused());
    // A count of one shows that the component added no listener of its own.
    EXPECT_EQ(field->onEndEdit.ListenerCount(), 1u);
}

}  // namespace
