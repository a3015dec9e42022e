#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/services/AdReward.h"

namespace engine {

class AdNetworks;

// A rewarded advertisement of the simulated regional network, loaded by RegionalAdLoader. Its
// events arrive on the networks' thread: shown and impression when its screen opens, rewarded
// (when watched to the end) and then dismissed when it closes, failed-to-show instead of all of
// them when it cannot open. It can be shown once.
class RegionalRewardedAd : public std::enable_shared_from_this<RegionalRewardedAd> {
  public:
    // The listeners of one advertisement; unset ones are skipped.
    struct Events {
        std::function<void()> onAdShown;
        std::function<void()> onAdDismissed;
        std::function<void()> onAdClicked;
        std::function<void()> onAdImpression;
        std::function<void(const AdReward& reward)> onRewarded;
        std::function<void(const std::string& error)> onAdFailedToShow;
    };
    // The network's name, handed to the advertisement screen.
    static constexpr const char* NetworkName = "Regional";
    // The reward every advertisement of this network reports.
    static constexpr int RewardAmount = 1;
    static constexpr const char* RewardType = "reward";

    // An advertisement of `unitId` answering on `networks`' thread.
    RegionalRewardedAd(AdNetworks& networks, std::string unitId);

    // Replaces the listeners (call on the main thread before Show).
    void SetEvents(Events events);
    // Shows the advertisement on its screen (main thread).
    void Show();
    // Drops the listeners: nothing is reported from now on.
    void Destroy();
    // The unit the advertisement was loaded for.
    const std::string& UnitId() const { return unitId; }

  private:
    // Runs one listener of the current set on the networks' thread.
    template <typename F>
    void Report(F pick);

    AdNetworks& networks;
    std::string unitId;
    std::mutex mutex;
    Events events;
    bool shown = false;
};

}  // namespace engine
