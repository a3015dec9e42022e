/*
 * Plays out one rewarded advertisement from load to close: AdNetworks decides the outcome, and its
 * thread runs the callbacks. Load posts its answer; Show presents a screen whose closing callback
 * leads to the reward and close reports. Reports read the listeners under the mutex when they run,
 * so a Destroy that comes first leaves them nothing to call. The object must be owned by a
 * shared_ptr before Show, since reporting takes shared ownership of it.
 */
#include "engine/services/FallbackRewardedAd.h"

#include "engine/services/AdNetworks.h"

namespace engine {

namespace {

// The error code of a request that no advertisement fills, and of a screen that cannot open.
constexpr int NoFillCode = 3;
constexpr int ShowFailedCode = 1;

}  // namespace

void FallbackRewardedAd::Load(AdNetworks& networks, const std::string& unitId, Request request,
                              LoadCallback callback) {
    // Asked at the call, not when the task runs, so a later change of the answer does not affect
    // this load.
    const bool fill = networks.Fill();
    networks.Thread().Post([&networks, unitId, request = std::move(request),
                            callback = std::move(callback), fill]() mutable {
        if (!callback) return;
        if (!fill) {
            callback(nullptr, Error{NoFillCode, "No fill."});
            return;
        }
        callback(std::make_shared<FallbackRewardedAd>(networks, unitId, std::move(request)),
                 std::nullopt);
    });
}

FallbackRewardedAd::FallbackRewardedAd(AdNetworks& networks, std::string unitId, Request request)
    : networks(networks), unitId(std::move(unitId)), request(std::move(request)) {}

void FallbackRewardedAd::SetEvents(Events value) {
    std::lock_guard lock(mutex);
    events = std::move(value);
}

bool FallbackRewardedAd::CanShowAd() const {
    std::lock_guard lock(mutex);
    return !shown && !destroyed;
}

void FallbackRewardedAd::Destroy() {
    std::lock_guard lock(mutex);
    destroyed = true;
    events = {};
    onEarned = nullptr;
}

std::string FallbackRewardedAd::ResponseInfo() const {
    std::string extras;
    for (const auto& [key, value] : request.extras)
        extras += (extras.empty() ? "" : ",") + key + "=" + value;
    return "{ unit: " + unitId + ", adapter: simulated, extras: {" + extras + "} }";
}

template <typename F>
void FallbackRewardedAd::Report(F report) {
    // The task shares ownership, so the advertisement lives until the report has run. Listeners
    // are copied and called without the lock; one that calls SetEvents or Destroy would otherwise
    // deadlock on the mutex.
    networks.Thread().Post([self = shared_from_this(), report] {
        Events current;
        std::function<void(const AdReward&)> earned;
        {
            std::lock_guard lock(self->mutex);
            current = self->events;
            earned = self->onEarned;
        }
        report(current, earned);
    });
}

void FallbackRewardedAd::Show(std::function<void(const AdReward& reward)> onUserEarnedReward) {
    bool again;
    {
        std::lock_guard lock(mutex);
        again = shown || destroyed;
        // Set before the outcome is known, so a show that fails to open also uses the
        // advertisement up.
        shown = true;
        if (!again) onEarned = std::move(onUserEarnedReward);
    }
    using Earned = std::function<void(const AdReward&)>;
    // A repeated show short-circuits here and does not take a pending show failure.
    if (again || networks.TakeShowFailure()) {
        Error error{ShowFailedCode,
                    again ? "The ad has already been shown." : "The ad failed to open."};
        Report([error](const Events& e, const Earned&) {
            if (e.onAdFullScreenContentFailed) e.onAdFullScreenContentFailed(error);
        });
        return;
    }
    // Weak, so the open screen does not keep the advertisement alive; if it is gone at closing,
    // neither reward nor close is reported.
    std::weak_ptr<FallbackRewardedAd> weak = weak_from_this();
    const bool presented = networks.Present(NetworkName, [weak](bool earned) {
        auto self = weak.lock();
        if (!self) return;
        self->Report([earned](const Events& e, const Earned& onReward) {
            if (earned && onReward) onReward(AdReward{RewardAmount, RewardType});
            if (e.onAdFullScreenContentClosed) e.onAdFullScreenContentClosed();
        });
    });
    if (!presented) {
        Report([](const Events& e, const Earned&) {
            if (e.onAdFullScreenContentFailed)
                e.onAdFullScreenContentFailed(
                    Error{ShowFailedCode, "No screen to show the ad on."});
        });
        return;
    }
    const AdNetworks::Paid paid = networks.TakePaid();
    Report([paid](const Events& e, const Earned&) {
        if (e.onAdFullScreenContentOpened) e.onAdFullScreenContentOpened();
        if (e.onAdImpressionRecorded) e.onAdImpressionRecorded();
        if (e.onAdPaid) e.onAdPaid(AdValue{paid.value, paid.currencyCode});
    });
}

}  // namespace engine
