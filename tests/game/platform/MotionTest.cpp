/*
 * Steps the tween-driven components through set frame times and checks scale, alpha and rotation
 * at chosen moments. TouchEffectTest builds a TouchEffect from a layout that embeds the ripple
 * template, then follows one ripple object that pointer presses move and restart. The rotate and
 * twitch cases read the node's local rotation instead. Several cases also check for running
 * tweens, since stopping them is part of restarting or destroying a component.
 */
#include <cmath>

#include "engine/layout/LayoutLoader.h"
#include "game/platform/PlatformFixture.h"
#include "platform/TouchEffect.h"
#include "platform/TweenRotate.h"
#include "platform/TweenTouch.h"
#include "platform/TweenTwitch.h"

namespace {

class MotionTest : public PlatformFixture {};

// The ripple template, as the main scene holds it.
const nlohmann::json RippleLayout = R"({
  "name": "Ripple",
  "rect": {"size": [120, 120]},
  "components": [{"type": "TweenTouch", "effect1": "Dot", "effect2": "Ring"}],
  "children": [
    {"name": "Ring", "components": [{"type": "Image", "atlas": "UI", "sprite": "ripple"}]},
    {"name": "Dot", "components": [{"type": "Image", "atlas": "UI", "sprite": "ripple"}]}
  ]
})"_json;

class TouchEffectTest : public MotionTest {
  protected:
    void SetUp() override {
        MotionTest::SetUp();
        nlohmann::json layout = {
            {"name", "Touch"},
            {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}}},
            {"components", {{{"type", "TouchEffect"}, {"effect", RippleLayout}}}}};
        effect = engine::LayoutLoader::Instantiate(layout, canvas, "touch test")
                     ->GetComponent<TouchEffect>();
        ASSERT_NE(effect, nullptr);
        Frame();
        ripple = effect->Ripple();
        // A fatal failure in SetUp keeps the case from running, so the helpers below can use
        // ripple without a check.
        ASSERT_NE(ripple, nullptr);
    }
    engine::Vec2 RipplePosition() const { return ripple->GetNode()->Rect().WorldPosition(); }
    float DotScale() const { return ripple->effect1->GetNode()->Rect().LocalScale().x; }
    float RingScale() const { return ripple->effect2->GetNode()->Rect().LocalScale().x; }
    float RingAlpha() const { return ripple->effect2->GetColor().a; }

    TouchEffect* effect = nullptr;
    TweenTouch* ripple = nullptr;
};

TEST_F(TouchEffectTest, RippleIsHiddenUntilATouchThenPlaysOutAtThePoint) {
    EXPECT_FALSE(ripple->GetNode()->ActiveSelf());
    Down({400, 300});
    EXPECT_TRUE(ripple->GetNode()->ActiveSelf());
    EXPECT_NEAR(RipplePosition().x, 400, 0.01f);
    EXPECT_NEAR(RipplePosition().y, 300, 0.01f);
    Up({400, 300});
    // 42 frames are enough for the ripple to finish: the dot has shrunk to 0, and the ring has
    // grown to 1.8 and faded out.
    Run(0.7f);
    EXPECT_NEAR(DotScale(), 0, 1e-4f);
    EXPECT_NEAR(RingScale(), 1.8f, 1e-4f);
    EXPECT_NEAR(RingAlpha(), 0, 1e-4f);
    EXPECT_FALSE(engine::TweenManager::IsTweening(ripple));
}

TEST_F(TouchEffectTest, SecondQuickTouchRestartsTheRippleAtTheSecondPoint) {
    Tap({400, 300});
    Run(0.3f);
    // Makes sure the first ripple is well under way; otherwise the values after the second touch
    // could not tell a restart from a ripple that had barely begun.
    ASSERT_LT(DotScale(), 0.6f);
    ASSERT_LT(RingAlpha(), 1.0f);
    Down({1500, 800});
    EXPECT_NEAR(RipplePosition().x, 1500, 0.01f);
    EXPECT_NEAR(RipplePosition().y, 800, 0.01f);
    // One frame of the new ripple: the dot starts again from 1, the ring from 0.5 and opaque.
    EXPECT_GT(DotScale(), 0.9f);
    EXPECT_LT(RingScale(), 0.6f);
    EXPECT_FLOAT_EQ(RingAlpha(), 1.0f);
    EXPECT_EQ(engine::TweenManager::ActiveCount(), 1) << "the first ripple's tween was stopped";
    Up({1500, 800});
    Run(0.7f);
    EXPECT_NEAR(RingScale(), 1.8f, 1e-4f);
}

TEST_F(TouchEffectTest, DestroyedRippleStopsItsTween) {
    Tap({400, 300});
    ASSERT_TRUE(engine::TweenManager::IsTweening(ripple));
    engine::Node::DestroyImmediate(ripple->GetNode());
    EXPECT_EQ(engine::TweenManager::ActiveCount(), 0);
    Tap({500, 300});  // no ripple left: nothing happens
}

TEST_F(MotionTest, TouchEffectWithoutARippleTemplateIsLoggedAndIdle) {
    engine::Node* node = engine::Node::Create("Touch", canvas);
    TouchEffect* effect = node->AddComponent<TouchEffect>();
    Tap({400, 300});
    EXPECT_EQ(effect->Ripple(), nullptr);
    EXPECT_TRUE(engine::Log::Contains("has no TweenTouch"));
}

TEST_F(MotionTest, TweenRotateSpinsClockwiseWhileEnabled) {
    engine::Node* node = MakeNode(canvas, "Spinner", {100, 100}, {50, 50});
    TweenRotate* rotate = node->AddComponent<TweenRotate>();
    // 30 frames turn the node by -90 degrees, which is 180 degrees a second. Once enabled again it
    // goes on from the angle it held: 15 more frames give -90 - 45 = -135.
    Run(0.5f);
    EXPECT_NEAR(node->Rect().LocalRotation(), -90, 0.01f);
    rotate->SetEnabled(false);
    Run(0.5f);
    EXPECT_NEAR(node->Rect().LocalRotation(), -90, 0.01f);
    rotate->SetEnabled(true);
    Run(0.25f);
    EXPECT_NEAR(node->Rect().LocalRotation(), -135, 0.01f);
}

TEST_F(MotionTest, TweenTwitchRocksAfterEachPauseInACycleOfFourPointOneSeconds) {
    engine::Node* node = MakeNode(canvas, "Twitch", {100, 100}, {50, 50});
    node->AddComponent<TweenTwitch>();
    // A frame of no time starts the sequence; times count from there.
    Frame(0);
    struct Mark {
        float at;
        float degrees;
    };
    float now = 0;
    // One cycle is a 2.0 s rest, 0.3 s to 20, three swings of 0.5 s between 20 and -20, and 0.3 s
    // back to 0: 2.0 + 0.3 + 1.5 + 0.3 = 4.1. The marks at 6.1 and 6.4 repeat those at 2.0 and
    // 2.3. Marks must ascend, as now carries over.
    for (const Mark& m : {Mark{2.0f, 0}, Mark{2.3f, 20}, Mark{2.8f, -20}, Mark{3.3f, 20},
                          Mark{3.8f, -20}, Mark{4.1f, 0}, Mark{6.1f, 0}, Mark{6.4f, 20}}) {
        SCOPED_TRACE(m.at);
        // The margin keeps rounding in the summed 0.05 steps from adding a frame past the mark.
        for (; now < m.at - 1e-4f; now += 0.05f) Frame(0.05f);
        EXPECT_NEAR(node->Rect().LocalRotation(), m.degrees, 0.01f);
    }
    // The sequence repeats, so destroying the node has to stop it.
    engine::Node::DestroyImmediate(node);
    EXPECT_EQ(engine::TweenManager::ActiveCount(), 0);
}

}  // namespace
