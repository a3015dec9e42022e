/*
 * Drives an animator frame by frame through a small state machine and checks which state it is in,
 * what its clips do to the nodes and which events reach the listener. The fixture serves
 * controller text from a map through the controller source, builds a node tree whose names match
 * the curve paths, and lets Run advance time by hand, so nothing depends on a real clock. Tests
 * set parameters or call Play, run some frames and then look at the nodes. Later tests feed
 * damaged controllers to the parser and then play what it kept.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/AtlasRegistry.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// The nodes and times here are what the tests' numbers come from, so changing a key or length
// changes their expected values. CapsuleOpen lists its event at time 1 before the one at time 0,
// yet they must be heard in time order. High has no clip at all, and Done gives no length, only
// keys up to 1.
const char* kController = R"({
  "parameters": [
    {"name": "IsCapsule", "type": "bool", "default": true},
    {"name": "Open", "type": "trigger"},
    {"name": "Reset", "type": "trigger"},
    {"name": "Level", "type": "int"},
    {"name": "Weight", "type": "float"}
  ],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "clip": "Idle"},
    {"name": "Capsule", "clip": "CapsuleOpen"},
    {"name": "Box", "clip": "BoxOpen"},
    {"name": "Done", "clip": "Done"},
    {"name": "High"},
    {"name": "Fast", "clip": "Idle", "speed": 2}
  ],
  "transitions": [
    {"from": "Idle", "to": "Capsule", "conditions": [{"param": "Open"}, {"param": "IsCapsule", "mode": "true"}]},
    {"from": "Idle", "to": "Box", "conditions": [{"param": "Open"}, {"param": "IsCapsule", "mode": "false"}]},
    {"from": "Capsule", "to": "Done", "hasExitTime": true, "exitTime": 1},
    {"from": "Any", "to": "Idle", "conditions": [{"param": "Reset"}]},
    {"from": "Idle", "to": "High", "conditions": [{"param": "Level", "mode": "greater", "value": 3}]},
    {"from": "Box", "to": "Done", "conditions": [{"param": "Weight", "mode": "less", "value": -1}], "duration": 1}
  ],
  "clips": {
    "Idle": {"loop": true, "length": 1, "curves": [
      {"property": "scale", "keys": [[0, 1], [0.5, 1.2], [1, 1]]}]},
    "CapsuleOpen": {"length": 1, "curves": [
      {"path": "Lid", "property": "anchoredPosition", "keys": [{"t": 0, "v": [0, 0]}, {"t": 1, "v": [0, 100]}]},
      {"path": "Lid", "property": "color", "keys": [[0, "#FFFFFF"], [1, "#FFFFFF00"]]},
      {"path": "Lid/Star", "property": "active", "keys": [[0, false], [0.5, true]]},
      {"path": "Lid", "property": "rotation", "keys": [{"t": 0, "v": 0, "ease": "InQuad"}, {"t": 1, "v": 90}]},
      {"path": "Icon", "property": "sprite", "atlas": "Test", "keys": [[0, "a"], [0.5, "b"]]}],
      "events": [{"time": 1, "function": "OnEnd"}, {"time": 0, "function": "OnBegin", "arg": "x"}]},
    "BoxOpen": {"length": 2, "curves": [{"path": "Lid", "property": "anchoredPosition.x", "keys": [[0, 0], [2, 0]]}]},
    "Done": {"curves": [{"path": "Lid", "property": "anchoredPosition.x", "keys": [[0, 100], [1, 100]]}]}
  }
})";

// Records the events it hears; can jump the animator when it hears one.
class Listener : public Component, public IAnimationEventReceiver {
  public:
    // Returning false tells the animator that nobody handled the event. "Unheard" is still written
    // down first, so a test can count how often it was offered.
    bool OnAnimationEvent(const std::string& name, const std::string& arg) override {
        heard.push_back(arg.empty() ? name : name + ":" + arg);
        // This calls back into the animator while its Advance is still delivering events, so
        // Advance must cope with the state changing under it.
        if (name == jumpOn) GetNode()->GetComponent<Animator>()->Play("Idle");
        return name != "Unheard";
    }
    std::vector<std::string> heard;
    std::string jumpOn;
};

// Builds Root with the children Lid and Icon, and Star below Lid, as the curve paths expect. The
// listener sits on the same node as the animator, which is where the jump in OnAnimationEvent
// looks for it.
class AnimatorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        World::Reset();
        Log::Clear();
        // The registry is global, so sprites from an earlier test must not answer for the atlas
        // "Test" registered below.
        AtlasRegistry::Clear();
        auto atlas = std::make_shared<SpriteAtlas>("Test");
        atlas->Add(
            std::make_shared<Sprite>("a", nullptr, engine::Rect{0, 0, 4, 4}, Vec2{}, Vec2{4, 4}));
        atlas->Add(
            std::make_shared<Sprite>("b", nullptr, engine::Rect{4, 0, 4, 4}, Vec2{}, Vec2{4, 4}));
        AtlasRegistry::Register(atlas);
        // The function captures this fixture, so TearDown has to remove it before the fixture is
        // gone. It searches the map when called, which lets the text be added after this line but
        // requires it before LoadController.
        Animator::SetControllerSource(
            [this](const std::string& name) -> std::optional<std::string> {
                auto it = texts.find(name);
                // A name that is not in the map gives no value rather than empty text, which is
                // how the test for a missing controller gets its "could not be read" message.
                if (it == texts.end()) return std::nullopt;
                return it->second;
            });
        texts["Capsule"] = kController;
        root = Node::Create("Root");
        lid = Node::Create("Lid", root);
        lidImage = lid->AddComponent<Image>();
        star = Node::Create("Star", lid);
        // Hidden at the start, so that seeing it active later must come from the clip's "active"
        // curve.
        star->SetActive(false);
        icon = Node::Create("Icon", root)->AddComponent<Image>();
        listener = root->AddComponent<Listener>();
        animator = root->AddComponent<Animator>();
        animator->SetController(Animator::LoadController("Capsule"));
        ASSERT_NE(animator->Controller(), nullptr);
    }
    void TearDown() override {
        // The nodes go first, so no animator from this test is left when the controller source and
        // the atlases are taken away.
        World::Reset();
        Animator::SetControllerSource(nullptr);
        AtlasRegistry::Clear();
    }
    // Advances in frames of 1/16 s.
    void Run(float seconds, Animator* a = nullptr) {
        // Adding 0.5 rounds to the nearest whole frame: 0.9375 s gives 15 frames. A sixteenth of a
        // second is exact in binary, so the summed times hit keys and exit times without drift.
        const int frames = static_cast<int>(seconds * 16 + 0.5f);
        for (int i = 0; i < frames; ++i) (a ? a : animator)->Advance(0.0625f);
    }

    std::map<std::string, std::string> texts;
    Node* root = nullptr;
    Node* lid = nullptr;
    Node* star = nullptr;
    Image* lidImage = nullptr;
    Image* icon = nullptr;
    Listener* listener = nullptr;
    Animator* animator = nullptr;
};

}  // namespace

// At 0.25 s the scale is half way from 1 to 1.2, which is 1.1. One second later the looping clip
// is at the same point, while the normalized time goes on counting rounds and reads 1.25.
TEST_F(AnimatorTest, DefaultStateLoopsItsClip) {
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    Run(0.25f);
    EXPECT_NEAR(root->Rect().LocalScale().x, 1.1f, 1e-4);
    Run(1.0f);
    EXPECT_NEAR(root->Rect().LocalScale().y, 1.1f, 1e-4);
    EXPECT_NEAR(animator->NormalizedTime(), 1.25f, 1e-4);
}

// Both transitions out of Idle need Open, and IsCapsule decides between them; its default of true
// leads to Capsule. GetBool can read a trigger too, which shows whether it is still pending.
TEST_F(AnimatorTest, TriggerAndBoolChooseTheTransitionAndTheTriggerIsUsedUp) {
    animator->SetTrigger("Open");
    Run(0.0625f);
    EXPECT_EQ(animator->CurrentStateName(), "Capsule");
    EXPECT_FALSE(animator->GetBool("Open")) << "the transition consumed the trigger";

    animator->SetTrigger("Reset");
    Run(0.0625f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    // Eight more frames in Idle would open the capsule again if the first Open were still set.
    Run(0.5f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle") << "no trigger left to open again";

    animator->SetBool("IsCapsule", false);
    animator->SetTrigger("Open");
    Run(0.0625f);
    EXPECT_EQ(animator->CurrentStateName(), "Box");
}

// The Reset transition would lead from Idle to Idle, so it is not taken and leaves its trigger
// set. Open moves to Capsule in the same frame, and in the next frame Reset finds a state it can
// leave.
TEST_F(AnimatorTest, ATriggerWaitsUntilATransitionUsesIt) {
    animator->SetTrigger("Open");
    animator->SetTrigger("Reset");  // the any-state transition goes first but leads to Idle itself
    Run(0.0625f);
    EXPECT_EQ(animator->CurrentStateName(), "Capsule");
    EXPECT_TRUE(animator->GetBool("Reset"));
    Run(0.0625f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");

    animator->SetTrigger("Open");
    // Withdrawing the trigger before a frame has run means no transition ever sees it.
    animator->ResetTrigger("Open");
    Run(0.25f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, ExitTimeEndsTheClipAndEventsCallTheHandler) {
    animator->SetTrigger("Open");
    // The frame that takes the transition leaves the new clip at time 0, which is already enough
    // to fire the event placed there.
    Run(0.0625f);
    EXPECT_EQ(listener->heard, std::vector<std::string>{"OnBegin:x"});
    // Fifteen frames bring the clip to 0.9375, just short of both the exit time and the end event.
    // The next frame reaches 1, and OnEnd must be heard even though the state is left in that same
    // frame.
    Run(0.9375f);
    EXPECT_EQ(animator->CurrentStateName(), "Capsule");
    EXPECT_EQ(listener->heard.size(), 1u);
    Run(0.0625f);
    EXPECT_EQ(animator->CurrentStateName(), "Done");
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"OnBegin:x", "OnEnd"}));
    // Done has no events and no way out that applies here, so the list must stay at two.
    Run(1.0f);
    EXPECT_EQ(listener->heard.size(), 2u);
    EXPECT_FLOAT_EQ(lid->Rect().AnchoredPosition().x, 100);
}

// Position and colour move evenly: a quarter of the way gives y = 25 and alpha 0.75. Rotation uses
// InQuad, so 0.25 becomes 0.25 squared, or 0.0625 of 90 degrees. The active and sprite curves
// cannot be blended and hold their key until the next one at 0.5.
TEST_F(AnimatorTest, CurvesDrivePositionColourRotationShownStateAndSprite) {
    animator->Play("Capsule");
    Run(0.25f);
    EXPECT_FLOAT_EQ(lid->Rect().AnchoredPosition().y, 25);
    EXPECT_FLOAT_EQ(lidImage->GetColor().a, 0.75f);
    EXPECT_FLOAT_EQ(lid->Rect().LocalRotation(), 90 * 0.0625f) << "the key's ease shapes the way";
    EXPECT_FALSE(star->ActiveSelf());
    ASSERT_NE(icon->GetSprite(), nullptr);
    EXPECT_EQ(icon->GetSprite()->Name(), "a");
    Run(0.25f);
    EXPECT_TRUE(star->ActiveSelf());
    EXPECT_EQ(icon->GetSprite()->Name(), "b");
    EXPECT_FLOAT_EQ(lid->Rect().AnchoredPosition().y, 50);
}

// "greater" is strict: 3 does not pass a limit of 3, while 4 does.
TEST_F(AnimatorTest, IntegerConditionsCompare) {
    animator->SetInteger("Level", 3);
    Run(0.0625f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    animator->SetInteger("Level", 4);
    Run(0.0625f);
    EXPECT_EQ(animator->CurrentStateName(), "High");
    EXPECT_EQ(animator->GetInteger("Level"), 4);
}

// Weight falls below -1, which starts a blend of one second from Box to Done. The target already
// counts as the current state while the blend runs.
TEST_F(AnimatorTest, CrossFadeBlendsWhatBothStatesDrive) {
    animator->Play("Box");
    Run(0.0625f);
    animator->SetFloat("Weight", -2);
    Run(0.0625f);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_EQ(animator->CurrentStateName(), "Done");
    Run(0.5f);
    // Box holds x at 0 and Done holds it at 100, so half way through the blend gives 50.
    EXPECT_NEAR(lid->Rect().AnchoredPosition().x, 50, 1e-3);
    Run(0.5f);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_FLOAT_EQ(lid->Rect().AnchoredPosition().x, 100);
}

// The state's speed of 2 turns 0.125 s into 0.25 s of clip time, hence the scale of 1.1. An
// animator speed of 0 then freezes the pose without resetting it.
TEST_F(AnimatorTest, SpeedsScaleTheClock) {
    animator->Play("Fast");
    Run(0.125f);
    EXPECT_NEAR(root->Rect().LocalScale().x, 1.1f, 1e-4);
    animator->SetSpeed(0);
    Run(1.0f);
    EXPECT_NEAR(root->Rect().LocalScale().x, 1.1f, 1e-4);
}

// LoadController hands out the same parsed object for the same name, so values and the current
// state must live in the animator. Each one is advanced by itself, and the trigger set on the
// first must not open the second.
TEST_F(AnimatorTest, EachAnimatorKeepsItsOwnParametersAndState) {
    Node* other = Node::Create("Other");
    Node::Create("Lid", other);
    auto* second = other->AddComponent<Animator>();
    second->SetController(Animator::LoadController("Capsule"));
    EXPECT_EQ(second->Controller(), animator->Controller()) << "the parsed definition is shared";
    animator->SetTrigger("Open");
    Run(0.0625f);
    Run(0.0625f, second);
    EXPECT_EQ(animator->CurrentStateName(), "Capsule");
    EXPECT_EQ(second->CurrentStateName(), "Idle");
    EXPECT_FALSE(second->GetBool("Open"));
}

// Hiding and showing normally brings back the default state and the parameters' defaults and drops
// pending triggers, here Reset. With SetKeepStateOnDisable the animator stays in the state it had.
TEST_F(AnimatorTest, ShowingTheNodeAgainStartsFromTheDefaultState) {
    animator->SetBool("IsCapsule", false);
    animator->SetTrigger("Open");
    Run(0.0625f);
    EXPECT_EQ(animator->CurrentStateName(), "Box");
    animator->SetTrigger("Reset");
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    EXPECT_TRUE(animator->GetBool("IsCapsule"));
    EXPECT_FALSE(animator->GetBool("Reset"));

    animator->SetKeepStateOnDisable(true);
    animator->Play("Box");
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_EQ(animator->CurrentStateName(), "Box");
}

// The handler jumps to Idle from inside the first Advance. The jump must last once that call
// returns, and OnBegin must not be delivered a second time.
TEST_F(AnimatorTest, AHandlerMayChangeTheState) {
    listener->jumpOn = "OnBegin";
    animator->Play("Capsule");
    Run(0.0625f);
    EXPECT_EQ(animator->CurrentStateName(), "Idle");
    Run(0.5f);
    EXPECT_EQ(listener->heard, std::vector<std::string>{"OnBegin:x"});
}

// The layout gives only the controller's name, so it is resolved through the fixture's source.
// Advance is called directly because Run would drive the fixture's own animator by default.
TEST_F(AnimatorTest, LayoutFieldsLoadTheControllerThroughTheSource) {
    Node* n = LayoutLoader::InstantiateText(
        R"({"name": "Popup", "components": [{"type": "Animator", "controller": "Capsule", "speed": 2}],
            "children": [{"name": "Lid"}]})",
        nullptr, "test");
    ASSERT_NE(n, nullptr);
    auto* a = n->GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->Speed(), 2);
    a->SetTrigger("Open");
    a->Advance(0.0625f);
    EXPECT_EQ(a->CurrentStateName(), "Capsule");
}

TEST_F(AnimatorTest, BadInputIsLoggedAndSkipped) {
    EXPECT_EQ(AnimatorController::Parse("{not json", "broken.json"), nullptr);
    EXPECT_TRUE(Log::Contains("broken.json: animator controller does not parse"));
    EXPECT_EQ(Animator::LoadController("Missing"), nullptr);
    EXPECT_TRUE(Log::Contains("Animator controller 'Missing' could not be read"));

    auto c = AnimatorController::Parse(R"({
      "parameters": [{"name": "A", "type": "bool"}, {"name": "", "type": "bool"}, {"name": "B", "type": "text"}],
      "states": [{"name": "S", "clip": "C"}, {"name": "T", "clip": "Nope"}, {"clip": "C"}],
      "transitions": [{"from": "S", "to": "Z", "conditions": [{"param": "A"}]},
                      {"from": "S", "to": "T", "conditions": [{"param": "Q"}]},
                      {"from": "S", "to": "T", "conditions": [{"param": "A", "mode": "greater"}]},
                      {"from": "S", "to": "T"},
                      {"from": "S", "to": "T", "conditions": [{"param": "A"}], "duration": "long"}],
      "clips": {"C": {"loop": "yes", "curves": [
          {"path": "X", "property": "wobble", "keys": [[0, 1]]},
          {"path": "X", "property": "scale", "keys": [[0, "big"], {"t": 0.5}, [1, [2, 2]]]},
          {"path": "X", "property": "alpha", "keys": []}],
        "events": [{"time": 1}]}}
    })",
                                       "bad.json");
    ASSERT_NE(c, nullptr);
    // Only "A" is kept: the second parameter has an empty name and the third an unknown type.
    EXPECT_EQ(c->Parameters().size(), 1u);
    // A state without a name is dropped, but T stays although its clip is unknown; that is only
    // logged.
    EXPECT_EQ(c->States().size(), 2u);
    // The first four go for an unknown target state, an unknown parameter, a number comparison on
    // a bool, and having neither conditions nor an exit time. That leaves the one whose only fault
    // is its duration.
    EXPECT_EQ(c->Transitions().size(), 1u);
    ASSERT_EQ(c->Clips().size(), 1u);
    EXPECT_EQ(c->Clips()[0].Curves().size(), 1u);
    // The scale curve loses the key with a text value and the key without a value, and keeps the
    // one at time 1.
    EXPECT_EQ(c->Clips()[0].Curves()[0].Keys().size(), 1u);
    EXPECT_TRUE(Log::Contains("unknown curve property 'wobble'"));
    EXPECT_TRUE(Log::Contains("names the unknown clip 'Nope'"));
    EXPECT_TRUE(Log::Contains("tests the unknown parameter 'Q'"));
    EXPECT_TRUE(Log::Contains("has neither conditions nor an exit time"));

    // Runtime: unknown names are logged; a clip animating missing nodes logs once.
    Node* n = Node::Create("Lonely");
    auto* a = n->AddComponent<Animator>();
    a->SetController(c);
    a->SetBool("Nope", true);
    // "A" exists but is a bool, so setting it as a trigger is refused like an unknown name.
    a->SetTrigger("A");
    a->Play("Nowhere");
    a->Advance(0.1f);
    // The second frame meets the same missing node again, which is what makes the count of one
    // below meaningful.
    a->Advance(0.1f);
    EXPECT_TRUE(Log::Contains("has no bool parameter 'Nope'"));
    EXPECT_TRUE(Log::Contains("has no trigger parameter 'A'"));
    EXPECT_TRUE(Log::Contains("has no state 'Nowhere'"));
    EXPECT_EQ(Log::Count("animates the missing node 'X'"), 1);
}

// The clip lasts 0.5 s with its event at 0.25, so two seconds pass it at 0.25, 0.75, 1.25 and
// 1.75. The listener refuses it four times, yet the log gets one line.
TEST_F(AnimatorTest, AnEventNobodyHandlesIsLoggedOnce) {
    auto c = AnimatorController::Parse(R"({"states": [{"name": "S", "clip": "C"}],
      "clips": {"C": {"loop": true, "length": 0.5, "events": [{"time": 0.25, "function": "Unheard"}]}}})",
                                       "events.json");
    animator->SetController(c);
    Run(2.0f);
    EXPECT_EQ(listener->heard.size(), 4u) << "a looping clip's event fires every round";
    EXPECT_EQ(Log::Count("Animation event 'Unheard' of clip 'C' has no receiver"), 1);
}

// Controllers with values of the wrong kind in every place: each is read or refused with log
// lines, and an animator playing what was read never crashes.
class MalformedControllers : public ::testing::TestWithParam<const char*> {};

// This suite does not use the AnimatorTest fixture, so it resets the world itself at both ends.
// The parse result goes to SetController unchecked, because a refused text may give no controller
// at all. Child X exists so that curves with that path find a node.
TEST_P(MalformedControllers, AreReadSafely) {
    World::Reset();
    Log::Clear();
    auto c = AnimatorController::Parse(GetParam(), "odd.json");
    Node* n = Node::Create("Odd");
    Node::Create("X", n);
    auto* a = n->AddComponent<Animator>();
    a->SetController(c);
    a->SetTrigger("T");
    // Steps of 0.3 s are far longer than the shortest clip below, whose length of 0.0001 makes one
    // step span about 3000 rounds.
    for (int i = 0; i < 10; ++i) a->Advance(0.3f);
    EXPECT_FALSE(Log::Entries().empty());
    World::Reset();
}

// The texts go from a wrong outermost type down to wrong single keys and event fields, so a
// failing case shows roughly how deep the reader got.
INSTANTIATE_TEST_SUITE_P(
    WrongKinds, MalformedControllers,
    ::testing::Values(
        "[1, 2, 3]", R"({"parameters": "x", "states": {"a": 1}, "transitions": 5, "clips": [1]})",
        R"({"states": [1, "S", {"name": 5}, {"name": "S", "clip": 3, "speed": "fast"}]})",
        R"({"parameters": [{"name": "T", "type": "trigger", "default": "on"}],
            "states": [{"name": "S"}], "transitions": [1, {"from": 5, "to": []},
            {"from": "S", "to": "S", "conditions": {"param": "T"}, "exitTime": "late"},
            {"from": "S", "to": "S", "conditions": [{"param": "T", "mode": 7}]}]})",
        R"({"states": [{"name": "S", "clip": "C"}], "clips": {"C": {"length": -1, "curves": {"a": 1},
            "events": [{"time": "soon", "function": "F"}, {"time": 1, "function": 2}, 7]}}})",
        R"({"states": [{"name": "S", "clip": "C"}], "clips": {"C": {"loop": true, "length": 0.0001,
            "curves": [{"path": 3, "property": "scale", "keys": [[0, [1]], [1, [1, "a"]], ["x", 1],
            {"t": 1, "v": [1, 2], "ease": 4}, {"t": 2, "v": [3, 4], "ease": "Jumpy"}]},
            {"path": "X", "property": "color", "keys": [[0, "#GG0000"], [1, [1, 2]], [2, [1, 1, 1]]]},
            {"path": "X", "property": "sprite", "keys": [[0, 5], [1, "a"]]},
            {"path": "X", "property": "active", "keys": [[0, 1], [1, true]]}],
            "events": [{"time": 0, "function": "F", "arg": {"deep": [1]}}]}}})"));
