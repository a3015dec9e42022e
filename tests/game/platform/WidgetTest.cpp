/*
 * Sends presses and taps to image-backed widgets and checks the press sound, the owner-set
 * actions, the tint, tab switching and toggling. WidgetTest reads played sounds from the log and
 * from the sound player's clip. TabGroupTest builds its tabs from a layout, where tabs and
 * contents are linked by name, while ToggleButtonTest wires its nodes by hand. Actions mostly
 * append to vectors, so the cases can compare which ones ran and in what order.
 */
#include <string>
#include <vector>

#include "data/AssetLoader.h"
#include "engine/audio/AudioClip.h"
#include "engine/layout/LayoutLoader.h"
#include "platform/ColorTintButton.h"
#include "game/platform/PlatformFixture.h"
#include "platform/TabButton.h"
#include "platform/TabGroup.h"
#include "platform/ToggleButton.h"
#include "platform/UIButton.h"

namespace {

using Calls = std::vector<std::string>;

class WidgetTest : public PlatformFixture {
  protected:
    // Counts over the whole log, so a case that compares counts per round has to clear the log
    // first.
    int SoundsPlayed() const { return engine::Log::Count("Play sound SoundButton"); }
    std::string ClipName() const {
        auto clip = soundPlayer->audioSource->Clip();
        return clip ? clip->Name() : "";
    }
};

TEST_F(WidgetTest, PressPlaysTheButtonSoundOnlyWithTheSoundOption) {
    struct Case {
        bool sound;
        int played;
    };
    for (const Case& c : {Case{true, 1}, Case{false, 0}}) {
        SCOPED_TRACE(c.sound ? "sound on" : "sound off");
        engine::Log::Clear();
        // The round with sound on leaves its clip in the player; without this reset the silent
        // round would read SoundButton as well.
        soundPlayer->SetAudioClip(nullptr);
        saveData->option.sound = c.sound;
        engine::Node* node = MakeImage(canvas, "Button", {300, 300}, {200, 100});
        UIButton* button = node->AddComponent<UIButton>();
        int clicks = 0;
        button->onPointerClick = [&] { ++clicks; };
        // Pressed, then released away from the button: no click, but the press sounded.
        Down({300, 300});
        // Outside the button, which spans x 200 to 400 and y 250 to 350. Move and release are
        // handled in the same frame.
        engine::Input::InjectPointerMove(0, {900, 900});
        Up({900, 900});
        EXPECT_EQ(clicks, 0);
        EXPECT_EQ(SoundsPlayed(), c.played);
        EXPECT_EQ(ClipName(), c.sound ? "SoundButton" : "");
        // Removed before clicks goes out of scope, as the action refers to it, and so that the
        // next round's button does not lie over this one.
        engine::Node::DestroyImmediate(node);
    }
}

TEST_F(WidgetTest, ButtonActionsRunOnTheirEventsAndUnsetOnesAreSkipped) {
    Calls calls;
    UIButton* button =
        MakeImage(canvas, "Button", {300, 300}, {200, 100})->AddComponent<UIButton>();
    Tap({300, 300});  // nothing set: nothing runs, nothing breaks
    button->onPointerDown = [&] { calls.push_back("down"); };
    button->onPointerUp = [&] { calls.push_back("up"); };
    button->onPointerClick = [&] { calls.push_back("click"); };
    Tap({300, 300});
    // The release is reported before the click that it completes.
    EXPECT_EQ(calls, (Calls{"down", "up", "click"}));
    button->onPointerClick = [&] { calls.push_back("new click"); };
    Tap({300, 300});
    EXPECT_EQ(calls.back(), "new click") << "owners may replace an action";
}

TEST_F(WidgetTest, ColorTintButtonIsFullColourWhileHeldAndRedHalvedAfter) {
    engine::Node* node = MakeImage(canvas, "Tint", {300, 300}, {200, 100});
    node->AddComponent<ColorTintButton>();
    engine::Image* image = node->GetComponent<engine::Image>();
    // A grey that neither state uses: the press sets plain white, and the release sets white with
    // red at 0.5, not half of the 0.2 given here.
    image->SetColor({0.2f, 0.2f, 0.2f, 1});
    Down({300, 300});
    EXPECT_EQ(image->GetColor(), engine::Color(1, 1, 1, 1));
    Up({300, 300});
    EXPECT_EQ(image->GetColor(), engine::Color(0.5f, 1, 1, 1));
}

// A tab group of four tabs built from a layout file, as screens build it.
class TabGroupTest : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        nlohmann::json layout = {
            {"name", "Tabs"},
            {"components",
             {{{"type", "TabGroup"}, {"tabButtons", {"Tab0", "Tab1", "Tab2", "Tab3"}}}}},
            {"children", nlohmann::json::array()}};
        // The root fills the canvas, so the tab positions below are screen pixels.
        layout["rect"] = {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}};
        // Tab centres lie at x = 100, 300, 500 and 700; with a width of 180, neighbours stay 20
        // apart and a tap at a centre hits one tab. The contents name must match the sibling node
        // added after the tab.
        for (int i = 0; i < 4; ++i) {
            const std::string n = std::to_string(i);
            layout["children"].push_back(
                {{"name", "Tab" + n},
                 {"rect",
                  {{"anchorMin", {0, 0}},
                   {"anchorMax", {0, 0}},
                   {"pos", {100 + 200 * i, 100}},
                   {"size", {180, 80}}}},
                 {"components",
                  {{{"type", "Image"}, {"atlas", "UI"}, {"sprite", "white"}},
                   {{"type", "TabButton"}, {"contents", "Contents" + n}}}}});
            layout["children"].push_back({{"name", "Contents" + n}});
        }
        root = engine::LayoutLoader::Instantiate(layout, canvas, "tabs test");
        ASSERT_NE(root, nullptr);
        group = root->GetComponent<TabGroup>();
        ASSERT_NE(group, nullptr);
        // Set after the layout is built, so selected holds the selections made by the cases
        // themselves.
        group->onTabSelected = [this](int index) { selected.push_back(index); };
    }
    std::string Sprite(int i) const {
        return root->FindChild("Tab" + std::to_string(i))
            ->GetComponent<engine::Image>()
            ->SpriteName();
    }
    bool Shown(int i) const {
        return root->FindChild("Contents" + std::to_string(i))->ActiveSelf();
    }

    engine::Node* root = nullptr;
    TabGroup* group = nullptr;
    std::vector<int> selected;
};

TEST_F(TabGroupTest, SelectTabShowsOneTabAndReportsItOnce) {
    ASSERT_EQ(group->tabButtons.size(), 4u);
    group->SelectTab(3);
    EXPECT_EQ(selected, (std::vector<int>{3}));
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Shown(i), i == 3);
        EXPECT_EQ(Sprite(i), i == 3 ? "btn_shop_normal" : "btn_shop_disable");
    }
}

TEST_F(TabGroupTest, ClickOnATabRunsItsActionThenSwitches) {
    Calls calls;
    TabButton* tab1 = root->FindChild("Tab1")->GetComponent<TabButton>();
    EXPECT_EQ(tab1->Group(), group);
    // With tab 0 selected, Contents1 is hidden before the tap, so the action can tell whether it
    // runs before or after the switch. The report of 0 is then dropped to leave the tap's own.
    group->SelectTab(0);
    selected.clear();
    tab1->onPointerClick = [&] { calls.push_back(Shown(1) ? "shown" : "hidden"); };
    Tap(engine::Vec2{300, 100});
    EXPECT_EQ(calls, (Calls{"hidden"})) << "the action runs before the tab is selected";
    EXPECT_EQ(selected, (std::vector<int>{1}));
    EXPECT_TRUE(Shown(1));
    EXPECT_FALSE(Shown(0));
}

TEST_F(TabGroupTest, IndexOutOfRangeIsLoggedAndChangesNothing) {
    group->SelectTab(1);
    // Valid indices are 0 to 3: 4 is just past the end and -1 just below the start. Starting from
    // tab 1 would make a clamp to 0 or 3 visible.
    group->SelectTab(4);
    group->SelectTab(-1);
    EXPECT_EQ(selected, (std::vector<int>{1}));
    EXPECT_TRUE(Shown(1));
    EXPECT_EQ(engine::Log::Count("no tab"), 2);
}

class ToggleButtonTest : public WidgetTest {
  protected:
    void SetUp() override {
        WidgetTest::SetUp();
        engine::Node* node = MakeImage(canvas, "Toggle", {300, 300}, {120, 60});
        on = engine::Node::Create("On", node);
        off = engine::Node::Create("Off", node);
        toggle = node->AddComponent<ToggleButton>();
        toggle->enable = on;
        toggle->disable = off;
        toggle->onEnabled = [this] { calls.push_back("enabled"); };
        toggle->onDisabled = [this] { calls.push_back("disabled"); };
        toggle->onPointerClick = [this] { calls.push_back("click"); };
    }
    engine::Node* on = nullptr;
    engine::Node* off = nullptr;
    ToggleButton* toggle = nullptr;
    Calls calls;
};

TEST_F(ToggleButtonTest, ClickSwitchesTheLookAndRunsOnlyTheMatchingAction) {
    // OnEnabled puts the toggle in the on state, so the first tap turns it off. On a tap the click
    // action runs ahead of the one for the new state.
    toggle->OnEnabled();
    EXPECT_TRUE(calls.empty()) << "setting the look runs no action";
    EXPECT_TRUE(on->ActiveSelf());
    EXPECT_FALSE(off->ActiveSelf());
    Tap({300, 300});
    EXPECT_EQ(calls, (Calls{"click", "disabled"}));
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_TRUE(off->ActiveSelf());
    Tap({300, 300});
    EXPECT_EQ(calls, (Calls{"click", "disabled", "click", "enabled"}));
    EXPECT_TRUE(toggle->IsOn());
    calls.clear();
    toggle->OnDisabled();
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(on->ActiveSelf());
    EXPECT_TRUE(off->ActiveSelf());
}

}  // namespace
