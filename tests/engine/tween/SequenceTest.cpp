/*
 * Plays sequences frame by frame through the static TweenManager and checks when nested tweens and
 * callbacks fire and what they leave on a node. The fixture supplies the target node, a frame
 * counter and an event log; a test builds a timeline, calls Run, then compares positions or
 * stamped events. World, TweenManager and Log are shared by the whole process, so SetUp clears
 * them before each test. Without that, leftover tweens or log messages could change later results.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

using namespace engine;

namespace {

class SequenceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        World::Reset();
        TweenManager::Clear();
        Log::Clear();
        node = Node::Create("Target");
    }
    void TearDown() override {
        TweenManager::Clear();
        World::Reset();
    }
    // Advances in frames of 1/16 s (exact in binary, so that boundaries land on frames).
    void Run(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest whole frame, so Run(0.1f) gives 1.6 +
        // 0.5 = 2.1, which is 2 frames or 0.125 s.
        const int count = static_cast<int>(seconds / kStep + 0.5f);
        for (int i = 0; i < count; ++i) {
            ++frame;
            TweenManager::Update(kStep, kStep);
        }
    }
    // A linear value tween that records when it starts and completes.
    Tween Marked(const std::string& name, float duration) {
        // The getter and setter are dummies because only the timing matters. The callbacks capture
        // the fixture and append name, marker and frame, so "A" starting in frame 1 logs "A>1" and
        // ending in frame 16 logs "A|16".
        return Tween::To([] { return 0.0f; }, [](float) {}, 1, duration)
            .SetEase(Ease::Linear)
            .OnStart([this, name] { events.push_back(Stamp(name + ">")); })
            .OnComplete([this, name] { events.push_back(Stamp(name + "|")); });
    }
    // The event with the frame it happened in.
    std::string Stamp(const std::string& what) const { return what + std::to_string(frame); }
    float X() const { return node->Rect().AnchoredPosition().x; }

    Node* node = nullptr;
    static constexpr float kStep = 0.0625f;
    int frame = 0;
    std::vector<std::string> events;
};

}  // namespace

// A spans 0 to 1 s and B 1 to 1.5 s. Join starts C together with B, so C ends at 2 s. The interval
// is appended after the latest end, not after B, which gives 2.5 s and puts "end" in frame 40.
// Insert places D at 0.5 s without moving the others.
TEST_F(SequenceTest, AppendJoinInsertIntervalAndCallbacksKeepTheirTimes) {
    Sequence s = Tween::MakeSequence();
    s.Append(Marked("A", 1.0f))
        .Append(Marked("B", 0.5f))
        .Join(Marked("C", 1.0f))
        .Insert(0.5f, Marked("D", 0.25f))
        .AppendInterval(0.5f)
        .AppendCallback([this] { events.push_back(Stamp("end")); })
        .InsertCallback(0, [this] { events.push_back(Stamp("zero")); })
        .InsertCallback(1.2f, [this] { events.push_back(Stamp("cue")); });
    int completes = 0;
    s.OnComplete([&] { ++completes; });
    EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
    // Running past the 2.5 s end shows that completion fires a single time and that the handle
    // then goes inactive.
    Run(3.0f);
    // Frames of 1/16 s: 0.5 s is frame 8, the cue at 1.2 s falls in frame 20.
    const std::vector<std::string> expected{"A>1",  "zero1", "D>8",  "D|12", "A|16", "B>16",
                                            "C>16", "cue20", "B|24", "C|32", "end40"};
    EXPECT_EQ(events, expected);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(s.IsActive());
}

// The second move takes its start from where the first one ended: half way from 100 to 50 is 75.
// Had it read its start when it was built, at 0, the result would be 25.
TEST_F(SequenceTest, NestedTweensReadTheirStartWhenReached) {
    Sequence s = Tween::MakeSequence();
    s.Append(Tween::MoveAnchoredX(node, 100, 1.0f).SetEase(Ease::Linear))
        .Append(Tween::MoveAnchoredX(node, 50, 1.0f).SetEase(Ease::Linear));
    Run(1.5f);
    EXPECT_NEAR(X(), 75, 1e-3);
    Run(0.5f);
    EXPECT_NEAR(X(), 50, 1e-3);
}

// The delay is part of the nested length, 0.5 + 0.5 = 1 s, so the appended callback waits until
// frame 16. At 0.75 s the move is half done.
TEST_F(SequenceTest, NestedDelayCountsOnTheTimeline) {
    Sequence s = Tween::MakeSequence();
    s.Append(Tween::MoveAnchoredX(node, 100, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f))
        .AppendCallback([this] { events.push_back(Stamp("after")); });
    EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
    Run(0.5f);
    EXPECT_NEAR(X(), 0, 1e-3);
    Run(0.25f);
    EXPECT_NEAR(X(), 50, 1e-3);
    Run(0.25f);
    EXPECT_EQ(events, std::vector<std::string>{"after16"});
}

// At 1.5 s the second pass is half way, so X is back at 50 and not resting at 100. The callback
// sits at the end of the timeline and fires once per pass.
TEST_F(SequenceTest, RestartLoopsRewindNestedTweens) {
    int cues = 0;
    Sequence s = Tween::MakeSequence();
    s.Append(Tween::MoveAnchoredX(node, 100, 1.0f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++cues; })
        .SetLoops(2, LoopType::Restart);
    Run(1.5f);
    EXPECT_NEAR(X(), 50, 1e-3);
    EXPECT_EQ(cues, 1);
    Run(0.5f);
    EXPECT_NEAR(X(), 100, 1e-3);
    EXPECT_EQ(cues, 2);
    EXPECT_FALSE(s.IsActive());
}

// One pass lasts 2 s. At 2.5 s the timeline has run back to 1.5 s, where X is still 100 and Y is
// 50. At 3.5 s it is back at 0.5 s, so Y has returned to 0 and X is 50.
TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackwards) {
    Sequence s = Tween::MakeSequence();
    s.Append(Tween::MoveAnchoredX(node, 100, 1.0f).SetEase(Ease::Linear))
        .Append(Tween::MoveAnchoredY(node, 100, 1.0f).SetEase(Ease::Linear))
        .SetLoops(-1, LoopType::Yoyo);
    Run(2.5f);
    EXPECT_NEAR(X(), 100, 1e-3);
    EXPECT_NEAR(node->Rect().AnchoredPosition().y, 50, 1e-3);
    Run(1.0f);
    EXPECT_NEAR(X(), 50, 1e-3);
    EXPECT_NEAR(node->Rect().AnchoredPosition().y, 0, 1e-3);
}

TEST_F(SequenceTest, RippleTimingFromScaleAndDelayedFade) {
    // Shrink together with a grow, and a fade inserted part-way: the touch ripple's timeline.
    Node* ring = Node::Create("Ring");
    node->Rect().SetLocalScale({1, 1});
    ring->Rect().SetLocalScale({0.5f, 0.5f});
    float alpha = 1;
    Sequence s = Tween::MakeSequence();
    s.Append(Tween::Scale(node, 0, 0.4f).SetEase(Ease::Linear))
        .Join(Tween::Scale(ring, 1.8f, 0.6f).SetEase(Ease::Linear))
        .Insert(0.2f, Tween::To([&] { return alpha; }, [&](float a) { alpha = a; }, 0, 0.4f)
                          .SetEase(Ease::Linear));
    EXPECT_FLOAT_EQ(s.Duration(), 0.6f);
    // At 0.25 s the shrink has covered 0.25 / 0.4 = 0.625 of its way, leaving 0.375. The fade
    // began at 0.2 s, so only 0.05 / 0.4 = 0.125 of it is done.
    Run(0.25f);
    EXPECT_NEAR(node->Rect().LocalScale().x, 0.375f, 1e-4);
    EXPECT_NEAR(ring->Rect().LocalScale().x, 0.5f + 1.3f * 0.25f / 0.6f, 1e-4);
    EXPECT_NEAR(alpha, 0.875f, 1e-4);
    Run(0.375f);
    EXPECT_NEAR(alpha, 0, 1e-4);
    EXPECT_NEAR(ring->Rect().LocalScale().x, 1.8f, 1e-4);
}

TEST_F(SequenceTest, KilledMidwayStopsAndRunsOnKill) {
    int kills = 0, cues = 0;
    Sequence s = Tween::MakeSequence();
    s.Append(Tween::MoveAnchoredX(node, 100, 1.0f).SetEase(Ease::Linear))
        .AppendCallback([&] { ++cues; })
        .SetId(this)
        .OnKill([&] { ++kills; });
    Run(0.5f);
    // The tag belongs to the sequence, and the count of 1 covers it together with its nested move.
    // X stays at 50, and the callback at 1 s is not reached.
    EXPECT_EQ(TweenManager::Kill(this), 1);
    Run(1.0f);
    EXPECT_NEAR(X(), 50, 1e-3);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(cues, 0);
}

TEST_F(SequenceTest, RewindShowsTheStartOfEveryReachedTween) {
    node->Rect().SetAnchoredPosition({10, 10});
    Sequence s = Tween::MakeSequence();
    s.Append(Tween::MoveAnchoredX(node, 100, 0.5f)).Append(Tween::MoveAnchoredY(node, 100, 0.5f));
    // At 0.75 s the X move is finished and the Y move is under way, so the rewind has to restore
    // both axes. It also leaves the sequence paused.
    Run(0.75f);
    s.Rewind();
    EXPECT_EQ(node->Rect().AnchoredPosition(), Vec2(10, 10));
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(SequenceTest, BadNestingIsLoggedAndSkipped) {
    Tween running = Tween::MoveAnchoredX(node, 100, 1.0f);
    // Two frames are enough for the tween to have started, which is what makes the nesting below
    // illegal. The refused tween keeps playing on its own and adds nothing to the duration.
    Run(0.1f);
    Sequence s = Tween::MakeSequence();
    s.Append(running);
    EXPECT_TRUE(Log::Contains("cannot be nested"));
    EXPECT_FLOAT_EQ(s.Duration(), 0);
    EXPECT_TRUE(running.IsPlaying());
    // These frames start the sequence itself, so the next Append is refused for a different
    // reason.
    Run(0.1f);
    s.Append(Tween::MoveAnchoredY(node, 1, 1));
    EXPECT_TRUE(Log::Contains("cannot change once it has started"));
}

TEST_F(SequenceTest, NestedTweensAreNotControlledByTheirHandles) {
    Tween inner = Tween::MoveAnchoredX(node, 100, 1.0f).SetEase(Ease::Linear);
    Sequence s = Tween::MakeSequence();
    s.Append(inner);
    // Once nested, the tween takes its time from the sequence, so pausing or killing it through
    // its own handle has no effect. The active count of 1 is the sequence alone.
    inner.Pause();
    inner.Kill();
    Run(0.5f);
    EXPECT_NEAR(X(), 50, 1e-3);
    EXPECT_EQ(TweenManager::ActiveCount(), 1);
}
