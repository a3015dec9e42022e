/*
 * Presents an advertisement at most once and turns the outcome into listener calls. Show picks the
 * outcome, and Report posts it as a task that reads the listeners when it runs. Replacing or
 * dropping them therefore also affects events already queued.
 */
#include "engine/services/RegionalRewardedAd.h"

#include <utility>

#include "engine/services/AdNetworks.h"

namespace engine {

RegionalRewardedAd::RegionalRewardedAd(AdNetworks& networks, std::string unitId)
    : networks(networks), unitId(std::move(unitId)) {}

void RegionalRewardedAd::SetEvents(Events value) {
    std::lock_guard lock(mutex);
    events = std::move(value);
}

void RegionalRewardedAd::Destroy() {
    SetEvents({});
}

template <typename F>
void RegionalRewardedAd::Report(F pick) {
    // Keeps the advertisement alive until the task runs; it must be owned by a shared_ptr, or
    // shared_from_this throws.
    networks.Thread().Post([self = shared_from_this(), pick] {
        Events current;
        {
            std::lock_guard lock(self->mutex);
            current = self->events;
        }
        pick(current);
    });
}

void RegionalRewardedAd::Show() {
    bool again;
    {
        // The flag stays set even when opening fails, so a second Show reports "already shown".
        std::lock_guard lock(mutex);
        again = shown;
        shown = true;
    }
    if (again || networks.TakeShowFailure()) {
        std::string error =
            again ? "The advertisement was already shown" : "The advertisement failed to open";
        Report([error](const Events& e) {
            if (e.onAdFailedToShow) e.onAdFailedToShow(error);
        });
        return;
    }
    // Weak, so the screen's callback does not keep the advertisement alive; once it is released,
    // closing reports nothing.
    std::weak_ptr<RegionalRewardedAd> weak = weak_from_this();
    const bool presented = networks.Present(NetworkName, [weak](bool earned) {
        auto self = weak.lock();
        if (!self) return;
        self->Report([earned](const Events& e) {
            if (earned && e.onRewarded) e.onRewarded(AdReward{RewardAmount, RewardType});
            if (e.onAdDismissed) e.onAdDismissed();
        });
    });
    if (!presented) {
        Report([](const Events& e) {
            if (e.onAdFailedToShow) e.onAdFailedToShow("No screen to show the advertisement on");
        });
        return;
    }
    Report([](const Events& e) {
        if (e.onAdShown) e.onAdShown();
        if (e.onAdImpression) e.onAdImpression();
    });
}

}  // namespace engine
