/*
 * Checks the mini game's judging and prize rules and its play from lane to lane. The first two
 * tests feed tables to static functions; the others use a fixture that builds the game from nodes
 * and updates it once, so play has begun when a test body starts. Play then moves in two steps: a
 * lane receives a judgement, and the game's next update scores it and goes on to the following
 * lane.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/RectTransform.h"
#include "game/app/MainSceneFixture.h"
#include "minigame/MiniGame.h"
#include "minigame/MiniGameSlider.h"

namespace {

// Each band includes its lower limit and excludes its upper one. With a handle 60 wide, a distance
// of 29.4 is Perfect, 30 is already Good, 60 is Bad and 90 is a Miss.
TEST(MiniGameTest, JudgementByDistanceInHandleWidths) {
    struct Case {
        float widths;
        JudgeType judge;
    };
    const float w = 60;
    const std::vector<Case> cases = {
        {0, JudgeType::Perfect},  {0.49f, JudgeType::Perfect}, {0.5f, JudgeType::Good},
        {0.99f, JudgeType::Good}, {1, JudgeType::Bad},         {1.49f, JudgeType::Bad},
        {1.5f, JudgeType::Miss},  {4, JudgeType::Miss},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MiniGameSlider::JudgeFor(c.widths * w, w), c.judge) << c.widths << " widths";
}

// From 30 points up the rows fit ten cookies for each full ten points, less ten: 49 gives 30 and
// 79 gives 60. From 80 points the prize stays at 70 cookies and 3 clovers. Clovers start earlier
// than cookies, at 20.
TEST(MiniGameTest, PrizeBandsByScore) {
    struct Case {
        int32_t score, cookies, clovers;
    };
    const std::vector<Case> cases = {{0, 0, 0},   {19, 0, 0},  {20, 0, 1},  {29, 0, 1},
                                     {30, 20, 1}, {49, 30, 1}, {50, 40, 2}, {79, 60, 2},
                                     {80, 70, 3}, {81, 70, 3}, {500, 70, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(MiniGame::PrizeCookieFor(c.score), c.cookies) << c.score;
        EXPECT_EQ(MiniGame::PrizeCloverFor(c.score), c.clovers) << c.score;
    }
}

// A mini game built in code with three lanes (handles 60 wide, lanes 1150 wide) and no
// countdown, so that its first update starts playing.
class MiniGamePlayTest : public MainSceneFixture {
  protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        engine::Node* node = engine::Node::Create("MiniGame");
        for (int i = 0; i < 3; ++i) {
            engine::Node* lane = engine::Node::Create("MiniGameSlider", node);
            lane->Rect().SetSizeDelta({1150, 110});
            MiniGameSlider* slider = lane->AddComponent<MiniGameSlider>();
            slider->handle = engine::Node::Create("Handle", lane);
            slider->handle->Rect().SetSizeDelta({60, 140});
            slider->target = engine::Node::Create("Target", lane);
            slider->target->Rect().SetSizeDelta({96, 96});
            lanes.push_back(slider);
        }
        game = node->AddComponent<MiniGame>();
        game->slides = lanes;
        game->Open();
        game->Update();
    }
    // Judges the lane being played and lets the game score it.
    void JudgeCurrent(JudgeType judge) {
        // The index is read before the update, because the update moves play on to another lane.
        // Judging alone leaves the score as it was.
        lanes[game->CurrentSliderIndex()]->Judge(judge);
        game->Update();
    }

    std::vector<MiniGameSlider*> lanes;
    MiniGame* game = nullptr;
};

// A wave starts at the speed the wave before it ended with, and the step of 70 comes after its
// first lane: 700 becomes 770, which then also opens wave two.
TEST_F(MiniGamePlayTest, LaneSpeedsRiseAfterTheFirstLaneOfEachWave) {
    ASSERT_EQ(game->Phase(), MiniGame::GamePhaseType::Playing);
    const std::vector<std::vector<int32_t>> waves = {
        {700, 770, 770}, {770, 840, 840}, {840, 910, 910}};
    for (size_t wave = 0; wave < waves.size(); ++wave) {
        EXPECT_EQ(game->WaveCount(), int32_t(wave + 1));
        for (size_t lane = 0; lane < 3; ++lane) {
            EXPECT_EQ(game->CurrentSliderIndex(), int32_t(lane));
            EXPECT_EQ(lanes[lane]->CurrentSpeed(), waves[wave][lane])
                << "wave " << wave + 1 << " lane " << lane;
            JudgeCurrent(JudgeType::Good);
        }
    }
    // Nine lanes judged Good at two points each make 18.
    EXPECT_EQ(game->Score(), 18);
}

TEST_F(MiniGamePlayTest, TapsOnAJudgedLaneOrOutsidePlayCountForNothing) {
    MiniGameSlider* lane = lanes[0];
    lane->Judge(JudgeType::Bad);
    // The judged lane keeps its judgement however often it is tapped before the game scores it.
    game->OnDownedTouchButton();
    EXPECT_EQ(lane->Result(), JudgeType::Bad);
    game->Update();
    // A Bad judgement is worth one point; the misses that follow add nothing, so the score is
    // still 1 at the end.
    EXPECT_EQ(game->Score(), 1);
    // Three misses end the game: taps, exit and retry questions no longer change it.
    for (int i = 0; i < 3; ++i) JudgeCurrent(JudgeType::Miss);
    EXPECT_EQ(game->Phase(), MiniGame::GamePhaseType::Pause);
    EXPECT_EQ(game->RemainLife(), 0);
    // Taken after the game has ended, so that a later tap or update that moved to another lane
    // would show.
    const int32_t index = game->CurrentSliderIndex();
    game->OnDownedTouchButton();
    game->OnClickedExitButton();
    game->OnClickedRetryButton();
    game->Update();
    EXPECT_EQ(game->Phase(), MiniGame::GamePhaseType::Pause);
    EXPECT_EQ(game->CurrentSliderIndex(), index);
    EXPECT_EQ(game->RemainLife(), 0);
    EXPECT_EQ(game->Score(), 1);
}

TEST_F(MiniGamePlayTest, AnUntappedHandleMissesOnceItHasLeftTheLane) {
    MiniGameSlider* lane = lanes[0];
    // 700 units a second from x = 30 must pass 1150 + 30: 1.6 s.
    lane->Tick(1.5f);
    EXPECT_FALSE(lane->IsCompleted());
    // After 1.5 s the handle is at 30 + 1050 = 1080, short of 1180. The further 0.15 s brings it
    // to 1185, past the limit. The lane is ticked directly, so these steps are exact.
    lane->Tick(0.15f);
    EXPECT_TRUE(lane->IsCompleted());
    EXPECT_EQ(lane->Result(), JudgeType::Miss);
}

}  // namespace
