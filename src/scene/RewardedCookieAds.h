#pragma once

#include <cstdint>

#include "scene/RewardedAds.h"

// The cookie advertisement: once watched it pays 100 cookies half a second later with the
// cookies popup, whose close runs the follow-up; a reward action given to Show replaces the
// payment. The earned cookies are kept in the store from the moment of the reward until they are
// paid, so that an app ended in between pays them at its next start. No advertisement ready: a
// notice, and a load.
class RewardedCookieAds : public RewardedAds {
  public:
    // Seconds between the reward and the payment.
    static constexpr float PayDelay = 0.5f;
    // Preference key of cookies earned and not yet paid.
    static constexpr const char* PendingCookiesKey = "PendingAdCookies";
    // The notice shown when no advertisement is ready.
    static constexpr const char* FailedToLoadKey = "Text/FailedToLoadAds";
    // The cookies popup's text.
    static constexpr const char* GotCookiesKey = "Text/GotCookies";

    const char* TypeName() const override { return "RewardedCookieAds"; }

    // The base Show; without an advertisement a load and the notice.
    bool Show(Action onEarnedReward, Action onNextEarnedReward) override;
    // The same, with `onRewardArrived` run as soon as the reward arrives, before the delay, so
    // that a caller whose reward action pays can keep what is owed until it is paid.
    bool Show(Action onEarnedReward, Action onNextEarnedReward, Action onRewardArrived);
    void HandleRegionalRewarded(const engine::AdReward& reward) override;
    void HandleFallbackUserEarnedReward(const engine::AdReward& reward) override;
    // Pays half a second after the reward.
    void Update() override;

    // Adds `amount` cookies (clearing the pending ones in the same flush) and announces them;
    // the popup's close runs the follow-up.
    void OnGetCookie(int32_t amount);
    // Pays cookies an earlier run earned and did not pay (at start).
    void PayPendingCookies();
    // Cookies earned and not yet paid.
    int32_t EarnedAmount() const { return earnedAmount; }

  private:
    // The reward arrived: the payment (or the reward action) is due after the delay.
    void Earn();

    Action onRewardArrived;
    int32_t earnedAmount = 0;
    float delayTime = 0;
};
