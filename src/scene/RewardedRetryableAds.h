#pragma once

#include "scene/RewardedAds.h"

// The advertisement that may be retried: it pays nothing itself and runs the follow-up once the
// reward is earned (the fallback network at once, the regional one half a second after both the
// reward and the dismissal). No advertisement ready: a load and the question whether to try
// again. An advertisement closed without its reward runs the closed action given to Show.
class RewardedRetryableAds : public RewardedAds {
  public:
    // Seconds after the regional network's reward and dismissal before the follow-up.
    static constexpr float FollowUpDelay = 0.5f;
    // The question asked when no advertisement is ready.
    static constexpr const char* ConfirmRetryKey = "Text/ConfirmAdsRetry";

    const char* TypeName() const override { return "RewardedRetryableAds"; }

    // The base Show; without an advertisement a load and the retry question.
    bool Show(Action onEarnedReward, Action onNextEarnedReward) override;
    // The same, with `onClosedUnrewarded` run when the advertisement closes without its reward.
    bool Show(Action onEarnedReward, Action onNextEarnedReward, Action onClosedUnrewarded);
    void HandleRegionalRewardedAdShown() override;
    void HandleRegionalRewardedAdDismissed() override;
    void HandleRegionalRewarded(const engine::AdReward& reward) override;
    void HandleFallbackUserEarnedReward(const engine::AdReward& reward) override;
    void HandleFallbackClosed() override;
    // Runs the regional network's follow-up after its delay.
    void Update() override;

  private:
    // Runs the follow-up and forgets the closed action.
    void RunFollowUp();

    Action onClosedUnrewarded;
    bool isClosed = false;
    bool isEarned = false;
    float delayTime = 0;
};
