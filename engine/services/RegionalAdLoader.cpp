/*
 * Answers each load request with a new advertisement or an error, in a task posted to the
 * networks' thread that picks up the listeners only when it runs.
 */
#include "engine/services/RegionalAdLoader.h"

#include <utility>

#include "engine/services/AdNetworks.h"
#include "engine/services/RegionalRewardedAd.h"

namespace engine {

RegionalAdLoader::RegionalAdLoader(AdNetworks& networks) : networks(networks) {}

RegionalAdLoader::~RegionalAdLoader() {
    SetEvents({});
}

void RegionalAdLoader::SetEvents(Events events) {
    std::lock_guard lock(shared->mutex);
    shared->events = std::move(events);
}

void RegionalAdLoader::SetAgeRestrictedUser(bool restricted) {
    std::lock_guard lock(shared->mutex);
    shared->ageRestricted = restricted;
}

bool RegionalAdLoader::AgeRestrictedUser() const {
    std::lock_guard lock(shared->mutex);
    return shared->ageRestricted;
}

void RegionalAdLoader::LoadAd(const std::string& unitId) {
    const bool fill = networks.Fill();
    // The task holds the shared state, not the loader, so the loader may be destroyed first; fill
    // was already decided at the call.
    networks.Thread().Post([state = shared, &networks = networks, unitId, fill] {
        Events events;
        {
            // Copied so the listener runs unlocked and may call SetEvents without deadlock.
            std::lock_guard lock(state->mutex);
            events = state->events;
        }
        if (!fill) {
            if (events.onAdFailedToLoad)
                events.onAdFailedToLoad("No advertisement to fill the request");
            return;
        }
        if (events.onAdLoaded)
            events.onAdLoaded(std::make_shared<RegionalRewardedAd>(networks, unitId));
    });
}

}  // namespace engine
