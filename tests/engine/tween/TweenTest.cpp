/*
 * Drives tweens with hand-picked time steps and checks what they write to a node, a graphic or a
 * plain variable. A test builds a tween through chained setters, advances it with
 * TweenManager::Update, then checks the values, the handle's state and the callback counts. Update
 * takes scaled and unscaled time; the tests pass the same step for both except where the
 * difference is the point. The manager is shared by the whole process, so it is cleared before
 * fixture tests and before each easing case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Graphic.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

using namespace engine;

namespace {

// A graphic that draws nothing: enough to hold a colour.
class PlainGraphic : public Graphic {
  public:
    void Draw(RenderContext&) override {}
};

class TweenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        World::Reset();
        Time::Reset();
        TweenManager::Clear();
        Log::Clear();
        node = Node::Create("Target");
    }
    void TearDown() override {
        TweenManager::Clear();
        World::Reset();
    }
    // Runs the manager for `seconds` in frames of `step`.
    static void Run(float seconds, float step = 0.0625f) {
        // The small margin stops rounding in t from adding a frame when t lands just below
        // `seconds`. A length that is not a multiple of the step is rounded up: Run(0.3f) takes 5
        // frames, 0.3125 s in all.
        for (float t = 0; t < seconds - 1e-4f; t += step) TweenManager::Update(step, step);
    }
    float X() const { return node->Rect().AnchoredPosition().x; }

    Node* node = nullptr;
};

// The name does two jobs: it is parsed back to the enum value, and it labels the generated test.
struct EaseCase {
    Ease ease;
    const char* name;
};

class EaseEnds : public ::testing::TestWithParam<EaseCase> {};

}  // namespace

TEST_P(EaseEnds, StartsAtStartAndEndsAtTarget) {
    const EaseCase c = GetParam();
    EXPECT_FLOAT_EQ(Easing::Evaluate(c.ease, 0), 0);
    EXPECT_FLOAT_EQ(Easing::Evaluate(c.ease, 1), 1);
    EXPECT_EQ(Easing::Parse(c.name), c.ease);

    // This suite does not use the TweenTest fixture, so tweens left by an earlier test have to be
    // cleared here.
    TweenManager::Clear();
    float value = 10;
    Tween t =
        Tween::To([&] { return value; }, [&](float v) { value = v; }, 30, 0.5f).SetEase(c.ease);
    // A step of zero must leave the value at its start of 10, whatever the curve does in between.
    TweenManager::Update(0, 0);
    EXPECT_FLOAT_EQ(value, 10) << c.name;
    // Two steps of 0.3 s overshoot the 0.5 s duration. The value must land exactly on 30 and not
    // run past it, even for curves that overshoot on the way.
    TweenManager::Update(0.3f, 0.3f);
    TweenManager::Update(0.3f, 0.3f);
    EXPECT_FLOAT_EQ(value, 30) << c.name;
    EXPECT_FALSE(t.IsActive());
}

// The last argument turns the ease name into the test name suffix. GoogleTest needs these suffixes
// to be unique and made of letters, digits or underscores, so a new case must keep to that.
INSTANTIATE_TEST_SUITE_P(
    AllEases, EaseEnds,
    ::testing::Values(
        EaseCase{Ease::Linear, "Linear"}, EaseCase{Ease::InQuad, "InQuad"},
        EaseCase{Ease::OutQuad, "OutQuad"}, EaseCase{Ease::InOutQuad, "InOutQuad"},
        EaseCase{Ease::InCubic, "InCubic"}, EaseCase{Ease::OutCubic, "OutCubic"},
        EaseCase{Ease::InOutCubic, "InOutCubic"}, EaseCase{Ease::InQuart, "InQuart"},
        EaseCase{Ease::OutQuart, "OutQuart"}, EaseCase{Ease::InOutQuart, "InOutQuart"},
        EaseCase{Ease::InQuint, "InQuint"}, EaseCase{Ease::OutQuint, "OutQuint"},
        EaseCase{Ease::InOutQuint, "InOutQuint"}, EaseCase{Ease::InSine, "InSine"},
        EaseCase{Ease::OutSine, "OutSine"}, EaseCase{Ease::InOutSine, "InOutSine"},
        EaseCase{Ease::InExpo, "InExpo"}, EaseCase{Ease::OutExpo, "OutExpo"},
        EaseCase{Ease::InOutExpo, "InOutExpo"}, EaseCase{Ease::InCirc, "InCirc"},
        EaseCase{Ease::OutCirc, "OutCirc"}, EaseCase{Ease::InOutCirc, "InOutCirc"},
        EaseCase{Ease::InBack, "InBack"}, EaseCase{Ease::OutBack, "OutBack"},
        EaseCase{Ease::InOutBack, "InOutBack"}, EaseCase{Ease::InElastic, "InElastic"},
        EaseCase{Ease::OutElastic, "OutElastic"}, EaseCase{Ease::InOutElastic, "InOutElastic"},
        EaseCase{Ease::InBounce, "InBounce"}, EaseCase{Ease::OutBounce, "OutBounce"},
        EaseCase{Ease::InOutBounce, "InOutBounce"}),
    [](const auto& info) { return std::string(info.param.name); });

// At 0.5 the square is 0.25 and the cube 0.125. The Out form mirrors the In form, 1 - 0.25 = 0.75,
// and InOutQuad passes through the centre. Parsing an unknown name yields an empty optional
// instead of a default curve.
TEST(Easing, MidpointsFollowTheirCurves) {
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::Linear, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::InQuad, 0.5f), 0.25f);
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::OutQuad, 0.5f), 0.75f);
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::InCubic, 0.5f), 0.125f);
    EXPECT_FLOAT_EQ(Easing::Evaluate(Ease::InOutQuad, 0.5f), 0.5f);
    EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.2f), 0) << "back eases overshoot below the start";
    EXPECT_FALSE(Easing::Parse("Wobbly").has_value());
}

TEST_F(TweenTest, MovesOverItsDurationAndFiresCallbacksOnce) {
    int starts = 0, completes = 0, kills = 0, updates = 0;
    Tween t = Tween::MoveAnchored(node, {100, 40}, 1.0f)
                  .SetEase(Ease::Linear)
                  .OnStart([&] { ++starts; })
                  .OnUpdate([&] { ++updates; })
                  .OnComplete([&] { ++completes; })
                  .OnKill([&] { ++kills; });
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_FLOAT_EQ(t.Duration(), 1.0f);
    TweenManager::Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(X(), 25);
    EXPECT_FLOAT_EQ(node->Rect().AnchoredPosition().y, 10);
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.25f);
    // This step takes the total to 1.25 s, past the end, yet the position is exactly the target.
    TweenManager::Update(1.0f, 1.0f);
    EXPECT_EQ(node->Rect().AnchoredPosition(), Vec2(100, 40));
    EXPECT_FALSE(t.IsActive());
    // A further update after the end must fire nothing more. OnUpdate therefore counts 2,
    // including the finishing step, and OnKill counts 1 because normal completion also ends the
    // tween.
    TweenManager::Update(1.0f, 1.0f);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(updates, 2);
}

// Both tweens run at once on the same position. Each has to write its own axis only; if one wrote
// the whole vector from its start value, it would undo the other's progress.
TEST_F(TweenTest, SingleAxisMovesKeepTheOtherAxis) {
    node->Rect().SetAnchoredPosition({7, 9});
    Tween::MoveAnchoredX(node, 17, 0.5f);
    Tween::MoveAnchoredY(node, 19, 0.5f);
    Run(0.5f);
    EXPECT_EQ(node->Rect().AnchoredPosition(), Vec2(17, 19));
}

// The end is the start plus the given amount: 5 + 10 = 15 for Y, and 90 - 360 = -270 for the
// rotation. Half way through the turn that is 90 - 180 = -90.
TEST_F(TweenTest, RelativeEndCountsFromTheStartValue) {
    node->Rect().SetAnchoredPosition({0, 5});
    node->Rect().SetLocalRotation(90);
    Tween::MoveAnchoredY(node, 10, 0.2f).SetRelative();
    Tween::Rotate(node, -360, 0.2f).SetRelative().SetEase(Ease::Linear);
    TweenManager::Update(0.1f, 0.1f);
    EXPECT_FLOAT_EQ(node->Rect().LocalRotation(), -90) << "a full turn, not the shortest way";
    TweenManager::Update(0.1f, 0.1f);
    EXPECT_FLOAT_EQ(node->Rect().AnchoredPosition().y, 15);
    EXPECT_FLOAT_EQ(node->Rect().LocalRotation(), -270);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    int starts = 0;
    Tween t =
        Tween::MoveAnchoredX(node, 100, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart([&] {
            ++starts;
        });
    TweenManager::Update(0.25f, 0.25f);
    EXPECT_EQ(starts, 0);
    node->Rect().SetAnchoredPosition({50, 0});  // moved by someone else during the delay
    // The delay runs out in this step, so the tween starts now and reads 50, not the 0 from when
    // it was built. Half a second later it is half way from 50 to 100, at 75.
    TweenManager::Update(0.25f, 0.25f);
    EXPECT_EQ(starts, 1);
    EXPECT_FLOAT_EQ(X(), 50);
    TweenManager::Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(X(), 75);
    // Elapsed leaves out the delay: 1 s has been played in total, but only 0.5 s of it counts.
    EXPECT_FLOAT_EQ(t.Elapsed(), 0.5f);
}

// The axis tweens must leave the other axis alone, so the first result stays visible in the second
// check. The uniform scale then starts from unequal axes and must bring both to 1.8.
TEST_F(TweenTest, ScaleAxesAndUniformScale) {
    Tween::ScaleX(node, 0.2f, 0.3f);
    Run(0.3f);
    EXPECT_EQ(node->Rect().LocalScale(), Vec2(0.2f, 1));
    Tween::ScaleY(node, 3, 0.3f);
    Run(0.3f);
    EXPECT_EQ(node->Rect().LocalScale(), Vec2(0.2f, 3));
    Tween::Scale(node, 1.8f, 0.3f);
    Run(0.3f);
    EXPECT_EQ(node->Rect().LocalScale(), Vec2(1.8f, 1.8f));
}

// Value at given times for restart and back-and-forth loops of a linear 0 -> 100 move over 1 s.
struct LoopCase {
    LoopType type;
    // A value of -1 means loop without end.
    int loops;
    // Keep this a multiple of 0.125, the step the test runs with; otherwise Run rounds up and
    // samples later than stated.
    float at;
    float expected;
    bool active;
};

// Combines the fixture's node and clean-up with a parameter, which is why it uses
// WithParamInterface and not TestWithParam.
class LoopModes : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopModes, ValueAtTime) {
    const LoopCase c = GetParam();
    Tween t = Tween::MoveAnchoredX(node, 100, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
    Run(c.at, 0.125f);
    EXPECT_NEAR(X(), c.expected, 1e-3);
    EXPECT_EQ(t.IsActive(), c.active);
}

// In a Yoyo case the odd passes run forwards and the even ones backwards. At 1.25 s the second
// pass has come back a quarter, to 75; two loops end at 0 and three at 100. At 10.5 s the eleventh
// pass is running forwards, at 50. Restart stays at 100 after its last loop instead of jumping
// back to 0.
INSTANTIATE_TEST_SUITE_P(RestartAndYoyo, LoopModes,
                         ::testing::Values(LoopCase{LoopType::Restart, 3, 0.25f, 25, true},
                                           LoopCase{LoopType::Restart, 3, 1.25f, 25, true},
                                           LoopCase{LoopType::Restart, 3, 3.0f, 100, false},
                                           LoopCase{LoopType::Yoyo, 2, 0.75f, 75, true},
                                           LoopCase{LoopType::Yoyo, 2, 1.25f, 75, true},
                                           LoopCase{LoopType::Yoyo, 2, 1.75f, 25, true},
                                           LoopCase{LoopType::Yoyo, 2, 2.0f, 0, false},
                                           LoopCase{LoopType::Yoyo, 3, 3.0f, 100, false},
                                           LoopCase{LoopType::Yoyo, -1, 10.5f, 50, true},
                                           LoopCase{LoopType::Restart, -1, 10.25f, 25, true}));

TEST_F(TweenTest, EndlessTweensNeverComplete) {
    int completes = 0;
    Tween t = Tween::MoveAnchoredX(node, 100, 0.5f).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
        ++completes;
    });
    Run(20);
    // An endless tween has no end to jump to, so Complete leaves it playing and does not run the
    // callback. With true as argument, Duration takes the loops into account and gives infinity.
    t.Complete();
    EXPECT_TRUE(t.IsPlaying());
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(std::isinf(t.Duration(true)));
}

TEST_F(TweenTest, PausePlayRewindRestart) {
    Tween t = Tween::MoveAnchoredX(node, 100, 1.0f).SetEase(Ease::Linear);
    TweenManager::Update(0.5f, 0.5f);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    // Time that passes during the pause is not made up later: after Play, the next 0.25 s leads to
    // 75.
    TweenManager::Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(X(), 50);
    t.Play();
    TweenManager::Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(X(), 75);

    // Rewind writes the start value at once and also pauses, so the update that follows does not
    // move the node.
    t.Rewind();
    EXPECT_FLOAT_EQ(X(), 0);
    EXPECT_FALSE(t.IsPlaying());
    TweenManager::Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(X(), 0);

    // Moving the node away shows which start the restart uses. From the stored 0, a quarter of the
    // way is 25; reading the start again at 60 would give 70.
    node->Rect().SetAnchoredPosition({60, 0});
    t.Restart();
    TweenManager::Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(X(), 25) << "a restart keeps the start value read the first time";
}

// There are three ways to end a tween early. Complete jumps to the end value and runs OnComplete,
// Kill(true) does the same before ending, and a plain Kill leaves the value where it is. Hence two
// completions from three tweens.
TEST_F(TweenTest, CompleteAndKillWithComplete) {
    int completes = 0;
    Tween a = Tween::MoveAnchoredX(node, 100, 1.0f).OnComplete([&] { ++completes; });
    Tween b = Tween::MoveAnchoredY(node, 50, 1.0f).OnComplete([&] { ++completes; });
    Tween c = Tween::Rotate(node, 45, 1.0f).OnComplete([&] { ++completes; });
    TweenManager::Update(0.1f, 0.1f);
    a.Complete();
    EXPECT_FLOAT_EQ(X(), 100);
    EXPECT_FALSE(a.IsActive());
    b.Kill(true);
    EXPECT_FLOAT_EQ(node->Rect().AnchoredPosition().y, 50);
    const float rot = node->Rect().LocalRotation();
    c.Kill();
    TweenManager::Update(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(node->Rect().LocalRotation(), rot);
    EXPECT_EQ(completes, 2);
    // Calls on ended and empty handles do nothing.
    c.Play();
    c.Restart();
    Tween().Kill();
    EXPECT_FALSE(c.IsActive());
}

// With auto-kill off, a finished tween stays active but no longer plays, so its handle can still
// restart it. With the default setting the handle would be dead by then and Restart would do
// nothing.
TEST_F(TweenTest, AutoKillOffKeepsTheTweenForRestart) {
    Tween t = Tween::MoveAnchoredX(node, 100, 0.5f).SetAutoKill(false).SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_TRUE(t.IsActive());
    EXPECT_TRUE(t.IsComplete());
    EXPECT_FALSE(t.IsPlaying());
    t.Restart();
    TweenManager::Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(X(), 50);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
    // SetUpdate(true) makes this tween follow the second argument of Update, while the other
    // follows the first.
    Tween::MoveAnchoredX(node, 100, 1.0f).SetEase(Ease::Linear).SetUpdate(true);
    Tween::MoveAnchoredY(node, 100, 1.0f).SetEase(Ease::Linear);
    TweenManager::Update(0.0f, 0.5f);  // time scale 0: game time stands still
    EXPECT_FLOAT_EQ(X(), 50);
    EXPECT_FLOAT_EQ(node->Rect().AnchoredPosition().y, 0);
}

TEST_F(TweenTest, IntTweenRounds) {
    int value = 0;
    Tween::ToInt([&] { return value; }, [&](int v) { value = v; }, 10, 1.0f).SetEase(Ease::Linear);
    // The exact value here is 2.6, so 3 shows rounding to the nearest whole number; cutting off
    // the fraction would give 2.
    TweenManager::Update(0.26f, 0.26f);
    EXPECT_EQ(value, 3);
    Run(1.0f);
    EXPECT_EQ(value, 10);
}

TEST_F(TweenTest, ColourAndFadeOfAGraphic) {
    auto* g = node->AddComponent<PlainGraphic>();
    g->SetColor({1, 0, 0, 1});
    Tween::ColorTo(g, {0, 0, 1, 1}, 1.0f).SetEase(Ease::Linear);
    TweenManager::Update(0.5f, 0.5f);
    EXPECT_EQ(g->GetColor(), Color(0.5f, 0, 0.5f, 1));
    // Finishes the colour tween before the fade begins; otherwise it would keep writing the colour
    // and hide what the fade does.
    TweenManager::Update(0.5f, 0.5f);

    Tween::Fade(g, 0, 1.0f).SetEase(Ease::Linear);
    TweenManager::Update(0.5f, 0.5f);
    g->SetColor({0, 1, 0, g->GetColor().a});  // a colour change meanwhile is kept by the fade
    TweenManager::Update(0.25f, 0.25f);
    EXPECT_EQ(g->GetColor(), Color(0, 1, 0, 0.25f));
    Tween::ColorTo(nullptr, {}, 1.0f).SetLoops(3);  // a missing target is logged, not a crash
    EXPECT_TRUE(Log::Contains("tween on a missing target skipped"));
}

// Three kinds of tween lose their target together: one on the node, one on its graphic and one
// nested in a sequence. Ending this way runs no callback, not even OnKill, unlike an explicit
// kill.
TEST_F(TweenTest, DestroyedTargetEndsItsTweensSilently) {
    int callbacks = 0;
    auto* g = node->AddComponent<PlainGraphic>();
    Tween move = Tween::MoveAnchoredX(node, 100, 1.0f)
                     .OnComplete([&] { ++callbacks; })
                     .OnKill([&] { ++callbacks; })
                     .OnUpdate([&] { ++callbacks; });
    Tween fade = Tween::Fade(g, 0, 1.0f).OnKill([&] { ++callbacks; });
    Sequence seq = Tween::MakeSequence();
    seq.Append(Tween::Scale(node, 2, 1.0f)).AppendCallback([&] { ++callbacks; });
    Node::DestroyImmediate(node);
    // The fixture's pointer would otherwise dangle after the immediate destroy.
    node = nullptr;
    // Steering a tween whose target went ends it without touching the target.
    move.Rewind();
    fade.Complete();
    seq.Goto(0.5f);
    TweenManager::Update(2.0f, 2.0f);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

TEST_F(TweenTest, AValueTweenWithATargetEndsWithIt) {
    auto* owner = node->AddComponent<PlainGraphic>();
    float volume = 1;
    int kills = 0;
    Tween fade = Tween::To([&] { return volume; }, [&](float v) { volume = v; }, 0, 1.0f)
                     .SetEase(Ease::Linear)
                     .SetTarget(owner)
                     .OnKill([&] { ++kills; });
    TweenManager::Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(volume, 0.5f);
    EXPECT_TRUE(TweenManager::IsTweening(owner));
    node->RemoveComponent(owner);
    // The end-of-frame work runs before the next update. That update must then leave the volume at
    // 0.5, where a live tween would have taken it to 0.25, and must not run OnKill.
    World::Instance().RunEndOfFrame();
    TweenManager::Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(volume, 0.5f);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(kills, 0);
}

TEST_F(TweenTest, KillByTagAndByTarget) {
    Node* other = Node::Create("Other");
    int owner = 0;
    Tween a = Tween::MoveAnchoredX(node, 100, 1.0f).SetId("pulse");
    Tween b = Tween::MoveAnchoredX(other, 100, 1.0f).SetId(std::string("pulse"));
    Tween c = Tween::Rotate(other, 90, 1.0f).SetId(&owner);
    Tween d = Tween::Scale(node, 2, 1.0f);
    Sequence s = Tween::MakeSequence();
    s.Append(Tween::ScaleY(other, 3, 1.0f));
    // Text tags match by content, so the literal and the std::string count as the same tag and two
    // tweens are killed.
    EXPECT_EQ(TweenManager::Kill("pulse"), 2);
    EXPECT_FALSE(a.IsActive());
    EXPECT_FALSE(b.IsActive());
    // A pointer tag is found by IsTweening and Kill in the same way as a target.
    EXPECT_TRUE(TweenManager::IsTweening(&owner));
    EXPECT_EQ(TweenManager::Kill(&owner), 1);
    EXPECT_FALSE(c.IsActive());
    // A kill by target takes the sequence that moves it as well.
    EXPECT_EQ(TweenManager::Kill(other), 1);
    EXPECT_FALSE(s.IsActive());
    EXPECT_TRUE(d.IsActive());
    // Tween `a` also moved this node but is already gone, so only the scale remains to be counted.
    // Passing true finishes it, which puts the scale at 2 on both axes.
    EXPECT_EQ(TweenManager::Kill(node, true), 1);
    EXPECT_EQ(node->Rect().LocalScale(), Vec2(2, 2));
}

TEST_F(TweenTest, LinkedTweenPausesWhileHiddenAndRestartsWhenShown) {
    Tween t = Tween::MoveAnchoredX(node, 100, 1.0f)
                  .SetEase(Ease::Linear)
                  .SetLoops(-1, LoopType::Yoyo)
                  .SetLink(node, LinkBehavior::PauseOnDisableRestartOnEnable);
    TweenManager::Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(X(), 50);
    node->SetActive(false);
    // The tween pauses because of its link, with no call to Pause, and X holds at 50 while the
    // node is hidden.
    TweenManager::Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(X(), 50);
    EXPECT_FALSE(t.IsPlaying());
    node->SetActive(true);
    // Showing the node restarts the move from 0, so a quarter of a second gives 25. Simply
    // resuming would have given 75.
    TweenManager::Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(X(), 25);

    float value = 0;
    Node* owner = Node::Create("Owner");
    // Linking without naming a behaviour still ties the tween to the node's life: once the owner
    // is destroyed, the next update ends the tween without writing the value.
    Tween v = Tween::To([&] { return value; }, [&](float f) { value = f; }, 1, 1).SetLink(owner);
    Node::DestroyImmediate(owner);
    TweenManager::Update(0.5f, 0.5f);
    EXPECT_FALSE(v.IsActive());
    EXPECT_FLOAT_EQ(value, 0);
}

TEST_F(TweenTest, TweensMadeDuringAnUpdateWaitForTheNextOne) {
    float value = 0;
    // Declared outside the callback so that the handle of the tween created there can be checked
    // afterwards.
    Tween inner;
    Tween::To([] { return 0.0f; }, [](float) {}, 1, 0.1f).OnComplete([&] {
        inner = Tween::To([&] { return value; }, [&](float f) { value = f; }, 10, 1)
                    .SetEase(Ease::Linear);
    });
    // The outer tween completes within this update and creates the inner one half way through it.
    // The new tween is active but gets none of this step's time, so the value is still 0; the next
    // 0.5 s takes it half way, to 5.
    TweenManager::Update(0.1f, 0.1f);
    EXPECT_TRUE(inner.IsActive());
    EXPECT_FLOAT_EQ(value, 0);
    TweenManager::Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(value, 5);
}
