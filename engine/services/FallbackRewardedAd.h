#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/services/AdReward.h"

namespace engine {

class AdNetworks;

// A rewarded advertisement of the simulated fallback network. Load answers on the networks'
// thread with the advertisement or an error. A shown advertisement reports on that thread: full
// screen opened, impression recorded and paid when its screen opens; the earned reward (when
// watched to the end) and full screen closed when it closes; full screen failed instead when it
// cannot open. It can be shown once.
class FallbackRewardedAd : public std::enable_shared_from_this<FallbackRewardedAd> {
  public:
    // A load request; extras are key-value pairs for the network ("npa" = "1": non-personalised).
    struct Request {
        std::vector<std::pair<std::string, std::string>> extras;
    };
    // A load or show error.
    struct Error {
        int code = 0;
        std::string message;
    };
    // A paid report: the value as the network reports it, and the currency code.
    struct AdValue {
        int64_t value = 0;
        std::string currencyCode;
    };
    // The listeners of one advertisement; unset ones are skipped.
    struct Events {
        std::function<void(const AdValue& value)> onAdPaid;
        std::function<void()> onAdImpressionRecorded;
        std::function<void()> onAdClicked;
        std::function<void()> onAdFullScreenContentOpened;
        std::function<void()> onAdFullScreenContentClosed;
        std::function<void(const Error& error)> onAdFullScreenContentFailed;
    };
    // The answer of a load: an advertisement, or an error (both may be missing).
    using LoadCallback =
        std::function<void(std::shared_ptr<FallbackRewardedAd> ad, std::optional<Error> error)>;
    // The network's name, handed to the advertisement screen.
    static constexpr const char* NetworkName = "Fallback";
    // The reward every advertisement of this network reports.
    static constexpr int RewardAmount = 1;
    static constexpr const char* RewardType = "reward";

    // Loads an advertisement of `unitId` with `request`; `callback` answers on the networks'
    // thread.
    static void Load(AdNetworks& networks, const std::string& unitId, Request request,
                     LoadCallback callback);

    // An advertisement of `unitId`, loaded with `request`.
    FallbackRewardedAd(AdNetworks& networks, std::string unitId, Request request);

    // Replaces the listeners (call on the main thread before Show).
    void SetEvents(Events events);
    // True while the advertisement has not been shown or destroyed.
    bool CanShowAd() const;
    // Shows the advertisement (main thread); `onUserEarnedReward` gets the reward on the
    // networks' thread when it is watched to the end.
    void Show(std::function<void(const AdReward& reward)> onUserEarnedReward);
    // Drops the listeners: nothing is reported from now on.
    void Destroy();
    // What the network says about the answer: unit, request extras, adapter.
    std::string ResponseInfo() const;
    // The request the advertisement was loaded with.
    const Request& LoadedRequest() const { return request; }

  private:
    // Runs `report` with the current listeners on the networks' thread.
    template <typename F>
    void Report(F report);

    AdNetworks& networks;
    std::string unitId;
    Request request;
    mutable std::mutex mutex;
    Events events;
    std::function<void(const AdReward&)> onEarned;
    bool shown = false;
    bool destroyed = false;
};

}  // namespace engine
