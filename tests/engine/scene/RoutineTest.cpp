/*
 * Checks when waiting coroutines resume and when they are dropped, driven by hand-made frames
 * instead of a running loop. The fixture resets the world and the clock and starts routines on one
 * host component; Frame then runs the phases in a set order, and the routines write to a log or a
 * counter that the tests compare. The last test asks the world when it next needs a frame, which
 * lets a loop rest until then.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/Node.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

class Host : public Component {};

class RoutineTest : public ::testing::Test {
  protected:
    void SetUp() override {
        World::Reset();
        Time::Reset();
        host = Node::Create("Host")->AddComponent<Host>();
    }
    void TearDown() override { World::Reset(); }
    // One frame of 1/60 s with a fixed step each frame.
    void Frame() {
        // The clock moves first so that this frame's phases see the new time. The fixed step comes
        // before the update, which decides the order in which waits of different kinds resume.
        Time::BeginFrame(1.0f / 60);
        World::Instance().RunFixedStep();
        World::Instance().RunUpdate();
        World::Instance().RunLateUpdate();
        World::Instance().RunEndOfFrame();
    }
    Host* host = nullptr;
    std::vector<std::string> log;
};

Routine Child(std::vector<std::string>& log) {
    log.push_back("child-start");
    co_await NextFrame{};
    log.push_back("child-end");
}

Routine Parent(std::vector<std::string>& log) {
    log.push_back("start");
    co_await NextFrame{};
    log.push_back("frame");
    co_await WaitForEndOfFrame{};
    log.push_back("end-of-frame");
    co_await WaitForFixedUpdate{};
    log.push_back("fixed");
    co_await Child(log);
    log.push_back("after-child");
}

TEST_F(RoutineTest, WaitsResumeInTheirPhases) {
    host->StartCoroutine(Parent(log));
    EXPECT_EQ(log, (std::vector<std::string>{"start"})) << "runs at once up to its first wait";
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"start", "frame", "end-of-frame"}));
    // The fixed step of this frame resumes the parent, which starts the child. The child then
    // waits for the next frame, and the update later in this same frame does not count as one.
    Frame();
    EXPECT_EQ(log.back(), "child-start");
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"start", "frame", "end-of-frame", "fixed",
                                             "child-start", "child-end", "after-child"}));
}

Routine Seconds(int& count) {
    co_await WaitForSeconds{0.5f};
    ++count;
}

TEST_F(RoutineTest, WaitForSecondsFollowsScaledTime) {
    int count = 0;
    host->StartCoroutine(Seconds(count));
    for (int i = 0; i < 29; ++i) Frame();
    EXPECT_EQ(count, 0);
    Frame();
    EXPECT_EQ(count, 1) << "30 frames of 1/60 s make 0.5 s";

    count = 0;
    Time::SetTimeScale(0);
    host->StartCoroutine(Seconds(count));
    for (int i = 0; i < 100; ++i) Frame();
    EXPECT_EQ(count, 0) << "paused time never reaches the wait";
    Time::SetTimeScale(1);
}

// Both arguments refer to the test's locals, so the test can raise the flag while the routine
// waits.
Routine Until(bool& flag, int& count) {
    co_await WaitUntil{[&] { return flag; }};
    ++count;
}

TEST_F(RoutineTest, StopsWhenStoppedHiddenOrDestroyed) {
    bool flag = false;
    int count = 0;
    auto r = host->StartCoroutine(Until(flag, count));
    host->StopCoroutine(r);
    flag = true;
    Frame();
    EXPECT_EQ(count, 0);

    flag = false;
    host->StartCoroutine(Until(flag, count));
    host->GetNode()->SetActive(false);
    // Showing the node again does not bring the routine back, although its condition holds by the
    // next frame.
    host->GetNode()->SetActive(true);
    flag = true;
    Frame();
    EXPECT_EQ(count, 0) << "hiding the owner ends its routines";

    flag = false;
    host->StartCoroutine(Until(flag, count));
    Node::Destroy(host->GetNode());
    flag = true;
    // The node lives on until the end of this first frame, yet its routine must not resume in it.
    Frame();
    Frame();
    EXPECT_EQ(count, 0);
}

}  // namespace

Routine WaitsAndCounts(int& count) {
    co_await WaitForSeconds{2};
    ++count;
    co_await WaitForSecondsRealtime{3};
    ++count;
    co_await NextFrame{};
    ++count;
}

TEST_F(RoutineTest, TheWorldTellsWhenARoutineNextWantsAFrame) {
    World& world = World::Instance();
    EXPECT_TRUE(std::isinf(world.FrameWantedAt())) << "no routine waits";
    int count = 0;
    host->StartCoroutine(WaitsAndCounts(count));
    EXPECT_DOUBLE_EQ(world.FrameWantedAt(), Time::RealtimeSinceStartup() + 2);
    Time::SetTimeScale(0.5f);
    // Two game seconds at half speed take 2 / 0.5 = 4 real ones.
    EXPECT_DOUBLE_EQ(world.FrameWantedAt(), Time::RealtimeSinceStartup() + 4)
        << "game time at half speed";
    Time::SetTimeScale(0);
    EXPECT_TRUE(std::isinf(world.FrameWantedAt())) << "game time stands still";
    Time::SetTimeScale(1);
    // The time a resting loop skips counts towards the wait, and the frame after it resumes it.
    Time::Skip(2);
    Frame();
    EXPECT_EQ(count, 1);
    EXPECT_NEAR(world.FrameWantedAt(), Time::RealtimeSinceStartup() + 3, 1e-6) << "real seconds";
    Time::Skip(3);
    Frame();
    EXPECT_EQ(count, 2);
    // Zero is a time already past, which asks for a frame at once.
    EXPECT_EQ(world.FrameWantedAt(), 0) << "a wait for the next frame";
    Frame();
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(std::isinf(world.FrameWantedAt()));
}
