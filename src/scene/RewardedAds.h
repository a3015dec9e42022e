#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/services/AdReward.h"

// One kind of rewarded advertisement: shows the waiting advertisement of the network in use and
// hears what it reports. Every handler runs on the main thread (the manager hands the network
// threads' reports over). The two kinds derive from it.
class RewardedAds : public engine::Component {
  public:
    // A parameterless action; an empty one is skipped.
    using Action = std::function<void()>;

    // Shows the waiting advertisement and keeps both actions for it; false when none is ready.
    virtual bool Show(Action onEarnedReward, Action onNextEarnedReward);
    // Reports of the regional network's advertisement.
    virtual void HandleRegionalRewardedAdShown();
    virtual void HandleRegionalRewardedAdDismissed();
    virtual void HandleRegionalRewarded(const engine::AdReward& reward);
    // The fallback network's earned reward.
    virtual void HandleFallbackUserEarnedReward(const engine::AdReward& reward);
    // The fallback network's advertisement closed (after its reward, when there was one).
    virtual void HandleFallbackClosed() {}

  protected:
    // The actions of the last successful Show.
    Action onEarnedReward;
    Action onNextEarnedReward;
};
