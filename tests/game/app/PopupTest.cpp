#include "app/Popup.h"
#include "app/PopupManager.h"
#include "app/WaitingCover.h"
#include "game/app/MainSceneFixture.h"

// Two popup classes of the test.
class FirstPopup : public Popup<FirstPopup> {
  public:
    int initializations = 0;
    int closes = 0;
    void InitializeSelf() override { ++initializations; }
    void OnClosed() override {
        // The base version still runs, so counting is added to the popup's own closing work and
        // does not replace it.
        Popup<FirstPopup>::OnClosed();
        ++closes;
    }
};
class SecondPopup : public Popup<SecondPopup> {};
// Never added to a node, so its Instance() has to read as null.
class NeverPlacedPopup : public Popup<NeverPlacedPopup> {};

namespace {

// Stands in for the main scene's back-key quit handler, found by its class name.
class QuitHandlerProbe : public engine::Component {
  public:
    const char* TypeName() const override { return "BackButtonQuit"; }
};

class PopupTest : public MainSceneFixture {
  protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        quitHandler = mainObject->AddComponent<QuitHandlerProbe>();
        canvas = engine::Node::Create("PopupCanvas");
        // Takes sibling index 0, which puts First at 1 and Second at 2. Opening First then has a
        // visible effect on the order: it moves from 1 to 2.
        engine::Node::Create("Backdrop", canvas);
        first = engine::Node::Create("First", canvas)->AddComponent<FirstPopup>();
        second = engine::Node::Create("Second", canvas)->AddComponent<SecondPopup>();
    }
    // Releases the back key in a new frame and lets the popup manager see it.
    void ReleaseBackKey() {
        // Press and release go in before one BeginFrame, so Update sees the release in that frame;
        // the second BeginFrame moves on from it. The platform stays as the test set it.
        engine::Input::InjectKey(true, engine::KeyCode::Escape);
        engine::Input::InjectKey(false, engine::KeyCode::Escape);
        engine::Input::BeginFrame();
        PopupManager::Instance()->Update();
        engine::Input::BeginFrame();
    }
    // Counts entries, not different popups: one popup opened twice counts as 2.
    size_t StackSize() const { return PopupManager::OpenedPopups().size(); }

    QuitHandlerProbe* quitHandler = nullptr;
    engine::Node* canvas = nullptr;
    FirstPopup* first = nullptr;
    SecondPopup* second = nullptr;
};

TEST_F(PopupTest, WakingRegistersHidesAndInitialisesOnce) {
    EXPECT_EQ(Popup<FirstPopup>::Instance(), first);
    EXPECT_EQ(SecondPopup::Instance(), second);
    EXPECT_EQ(NeverPlacedPopup::Instance(), nullptr);
    EXPECT_FALSE(first->GetNode()->ActiveSelf());
    EXPECT_EQ(first->initializations, 1);
    EXPECT_FALSE(first->IsOpened());
}

TEST_F(PopupTest, OpenShowsOnTopOverTheAnchorsAndPushes) {
    // Offsets that are not zero, so the checks below can tell that Open resets them: left 10 and
    // top -40 both become 0.
    first->GetNode()->Rect().SetOffsetMin({10, 20});
    first->GetNode()->Rect().SetOffsetMax({-30, -40});
    first->Open();
    EXPECT_TRUE(first->GetNode()->ActiveSelf());
    EXPECT_TRUE(first->IsOpened());
    EXPECT_EQ(first->GetNode()->SiblingIndex(), 2);
    EXPECT_EQ(first->GetNode()->Rect().OffsetMin().x, 0);
    EXPECT_EQ(first->GetNode()->Rect().OffsetMax().y, 0);
    EXPECT_EQ(StackSize(), 1u);
    EXPECT_FALSE(quitHandler->Enabled());
    first->Close();
    EXPECT_FALSE(first->GetNode()->ActiveSelf());
    EXPECT_FALSE(first->IsOpened());
    EXPECT_EQ(StackSize(), 0u);
    EXPECT_TRUE(quitHandler->Enabled());
}

TEST_F(PopupTest, BackKeyClosesFromTheTopOnAndroidAndTheDesktop) {
    // The desktop's Escape is its back key.
    for (const char* platform : {"android", "desktop"}) {
        engine::Services::Get().appInfo.SetPlatform(platform);
        // The same popup serves both platforms, so its count starts again for each.
        first->closes = 0;
        first->Open();
        second->Open();
        ReleaseBackKey();
        EXPECT_FALSE(second->IsOpened()) << platform;
        EXPECT_TRUE(first->IsOpened()) << platform;
        // One popup is still open after the first release, so the key must not reach the quit
        // handler yet.
        EXPECT_FALSE(quitHandler->Enabled()) << platform;
        ReleaseBackKey();
        EXPECT_FALSE(first->IsOpened()) << platform;
        EXPECT_EQ(first->closes, 1) << platform;
        EXPECT_TRUE(quitHandler->Enabled()) << platform;
        ReleaseBackKey();
        EXPECT_EQ(first->closes, 1) << platform << ": an empty stack closes nothing";
        EXPECT_TRUE(quitHandler->Enabled()) << platform;
    }
}

TEST_F(PopupTest, BackKeyIsNotHandledOnIos) {
    engine::Services::Get().appInfo.SetPlatform("ios");
    first->Open();
    ReleaseBackKey();
    EXPECT_TRUE(first->IsOpened());
    first->Close();
}

// Each Open pushes an entry even when the popup is already open, and Close removes just one: 2
// becomes 1, and the quit handler stays off.
TEST_F(PopupTest, OpenedTwiceAndClosedOnceStaysOnTheStackOnce) {
    first->Open();
    first->Open();
    EXPECT_EQ(StackSize(), 2u);
    first->Close();
    EXPECT_EQ(StackSize(), 1u);
    EXPECT_FALSE(quitHandler->Enabled());
    second->Close();
    EXPECT_EQ(StackSize(), 1u) << "removing a popup that is not on the stack changes nothing";
}

TEST_F(PopupTest, AddPopupReplacesTheEntryOfItsClass) {
    FirstPopup* replacement =
        engine::Node::Create("Replacement", canvas)->AddComponent<FirstPopup>();
    EXPECT_EQ(FirstPopup::Instance(), replacement);
    // The first popup still exists, yet it does not get its place back: once replaced, it is no
    // longer the instance of its class.
    engine::Node::DestroyImmediate(replacement->GetNode());
    EXPECT_EQ(FirstPopup::Instance(), nullptr) << "a destroyed popup reads as none";
}

TEST_F(PopupTest, WaitingCoverIsAPlainPopup) {
    WaitingCover* cover =
        engine::Node::Create("WaitingCover", canvas)->AddComponent<WaitingCover>();
    EXPECT_EQ(WaitingCover::Instance(), cover);
    // The cast gives both sides the same pointer type, so the comparison is about the same object.
    EXPECT_EQ(mainScene->FindPopup("WaitingCover"), static_cast<IPopup*>(cover));
    EXPECT_EQ(mainScene->FindPopup("Store"), nullptr);
    cover->Open();
    EXPECT_TRUE(cover->IsOpened());
    cover->Close();
    EXPECT_FALSE(cover->GetNode()->ActiveSelf());
}

}  // namespace
