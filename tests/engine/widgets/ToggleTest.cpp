/*
 * Checks single toggles, groups of toggles and their setup from layout text. MakeToggle builds a
 * clickable box with a check mark and writes its changes to one shared log, so a test can compare
 * both the states and the order in which several toggles changed. Group members are siblings on
 * the canvas, tied together by SetGroup and not by their place in the tree. Some group rules take
 * effect only in a frame, so those tests run one before looking.
 */
#include <string>
#include <vector>

#include "engine/layout/LayoutLoader.h"
#include "engine/widgets/Toggle.h"
#include "engine/widgets/ToggleGroup.h"
#include "support/UiTestScene.h"

using namespace engine;

namespace {

class ToggleTest : public UiTestScene {
  protected:
    // A toggle with a check mark, at x = 200 + 200 * index.
    Toggle* MakeToggle(const std::string& name, int index, bool on, ToggleGroup* group = nullptr) {
        Node* n = MakeBox(canvas, name, {200.0f + 200.0f * float(index), 500}, {100, 100});
        Node* check = MakeBox(n, name + "Check", {50, 50}, {50, 50});
        // The mark covers the middle of the toggle, just where At() taps, so it must let the hit
        // pass to the toggle's own box.
        check->GetComponent<Box>()->SetRaycastTarget(false);
        auto* t = n->AddComponent<Toggle>();
        // State and group are set before the listener is added, so the log holds nothing from the
        // setup.
        t->SetIsOnWithoutNotify(on);
        t->SetCheckGraphic(check->GetComponent<Box>());
        if (group) t->SetGroup(group);
        t->onValueChanged.AddListener(
            [this, name](bool v) { log.push_back(name + (v ? " on" : " off")); });
        return t;
    }
    // Must match the position in MakeToggle. Boxes 100 wide at a spacing of 200 never overlap, so
    // a tap reaches one toggle.
    static Vec2 At(int index) { return {200.0f + 200.0f * float(index), 500}; }

    std::vector<std::string> log;
};

TEST_F(ToggleTest, ClickFlipsAndShowsTheCheckMark) {
    Toggle* t = MakeToggle("A", 0, false);
    EXPECT_FALSE(t->CheckGraphic()->Enabled());
    Tap(At(0));
    EXPECT_TRUE(t->IsOn());
    EXPECT_TRUE(t->CheckGraphic()->Enabled());
    Tap(At(0));
    EXPECT_FALSE(t->IsOn());
    EXPECT_EQ(log, (std::vector<std::string>{"A on", "A off"}));
}

TEST_F(ToggleTest, GroupKeepsExactlyOneOn) {
    auto* group = MakeNode(canvas, "Group", {0, 0}, {10, 10})->AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle("A", 0, true, group);
    Toggle* b = MakeToggle("B", 1, false, group);
    Toggle* c = MakeToggle("C", 2, false, group);
    Tap(At(1));
    EXPECT_FALSE(a->IsOn());
    EXPECT_TRUE(b->IsOn());
    EXPECT_FALSE(c->IsOn());
    EXPECT_FALSE(a->CheckGraphic()->Enabled());
    // The old toggle reports off before the new one reports on.
    EXPECT_EQ(log, (std::vector<std::string>{"A off", "B on"}));
    // The one that is on cannot be clicked off.
    log.clear();
    Tap(At(1));
    EXPECT_TRUE(b->IsOn());
    EXPECT_TRUE(log.empty());
    // Unless the group allows it.
    group->SetAllowSwitchOff(true);
    Tap(At(1));
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(log, (std::vector<std::string>{"B off"}));
}

TEST_F(ToggleTest, GroupStartsWithOneOnAndForgetsDestroyedToggles) {
    auto* group = MakeNode(canvas, "Group", {0, 0}, {10, 10})->AddComponent<ToggleGroup>();
    Toggle* a = MakeToggle("A", 0, false, group);
    Toggle* b = MakeToggle("B", 1, false, group);
    // No toggle was on, so the group picks one during the frame, and it must be the first that
    // joined.
    Frame();
    EXPECT_TRUE(a->IsOn());
    EXPECT_FALSE(b->IsOn());
    Node::DestroyImmediate(a->GetNode());
    // Read without a frame in between, so destroying the node must remove its toggle at once. From
    // here on `a` dangles and may not be used.
    EXPECT_EQ(group->Toggles(), (std::vector<Toggle*>{b}));
    group->SetAllTogglesOff(false);
    EXPECT_FALSE(b->IsOn());
    // A hidden toggle leaves the group until it is shown again.
    b->GetNode()->SetActive(false);
    EXPECT_TRUE(group->Toggles().empty());
    b->GetNode()->SetActive(true);
    EXPECT_EQ(group->Toggles().size(), 1u);
}

TEST_F(ToggleTest, LayoutBindsGraphicAndGroup) {
    const char* text = R"({"name": "Tabs", "components": [{"type": "ToggleGroup"}], "children": [
        {"name": "TabsGroup", "components": [{"type": "ToggleGroup"}]},
        {"name": "T1", "components": [{"type": "Toggle", "isOn": true, "graphic": "Checkmark", "group": "TabsGroup"}],
         "children": [{"name": "Checkmark", "components": [{"type": "Image"}]}]},
        {"name": "T2", "components": [{"type": "Toggle", "isOn": true, "graphic": "Checkmark", "group": "TabsGroup"}],
         "children": [{"name": "Checkmark", "components": [{"type": "Image"}]}]}]})";
    Node* root = LayoutLoader::InstantiateText(text, canvas, "tabs.json");
    Frame();
    auto* t1 = root->Find("T1")->GetComponent<Toggle>();
    auto* t2 = root->Find("T2")->GetComponent<Toggle>();
    ASSERT_NE(t1->Group(), nullptr);
    // The root carries a ToggleGroup too, so this shows that the name decides, not the nearest
    // group above.
    EXPECT_EQ(t1->Group(), root->Find("TabsGroup")->GetComponent<ToggleGroup>());
    // Both toggles have a child named "Checkmark", so the lookup must prefer the toggle's own.
    EXPECT_EQ(t1->CheckGraphic()->GetNode(), root->Find("T1/Checkmark"));
    // The text turns both on, and the group must leave just one; which one is left open here.
    EXPECT_NE(t1->IsOn(), t2->IsOn());
    EXPECT_EQ(t1->CheckGraphic()->Enabled(), t1->IsOn());
}

}  // namespace
