/*
 * Simulates the consent flow of an ad network. Initialize decides between the stored answer and
 * asking the user, and both ways end in Complete, which runs on the networks' thread. Asking goes
 * by way of the main thread dispatcher and then back to that thread. The posted tasks hold a plain
 * pointer to this object, so it must outlive them.
 */
#include "engine/services/DefaultAdNetwork.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/services/AdNetworks.h"
#include "engine/services/MainThreadDispatcher.h"
#include "engine/services/PrefStore.h"

namespace engine {

DefaultAdNetwork::DefaultAdNetwork(AdNetworks& networks) : networks(networks) {}

void DefaultAdNetwork::SetVerboseLogging(bool enabled) {
    verboseLogging = enabled;
}

MainThreadDispatcher& DefaultAdNetwork::Dispatcher() {
    return networks.Dispatcher();
}

std::string_view DefaultAdNetwork::ConsentStateName(ConsentState state) {
    switch (state) {
        case ConsentState::Personalised:
            return "Personalised";
        case ConsentState::NonPersonalised:
            return "NonPersonalised";
        case ConsentState::Unknown:
            break;
    }
    return "Unknown";
}

void DefaultAdNetwork::Initialize(
    Configuration configuration,
    std::function<void(const std::string& consentState)> onConsentFlowCompleted) {
    if (verboseLogging)
        Log::InfoF("Default ad network: initialising app {} with consent mode {}",
                   configuration.appId, static_cast<int>(configuration.gdprType));
    const int stored = networks.Prefs().GetInt(ConsentStateKey, 0);
    // A stored 1 or 2 means the user has already answered, so nothing is asked.
    const bool ask = configuration.gdprType == GdprType::PopupLocation &&
                     networks.ConsentRegion() && stored == 0;
    if (!ask) {
        // Just 1 and 2 are accepted from the store; another number is reported as Unknown instead
        // of being cast to a state that does not exist.
        const ConsentState state =
            stored == 1 || stored == 2 ? ConsentState(stored) : ConsentState::Unknown;
        networks.Thread().Post([this, state, onConsentFlowCompleted] {
            Complete(state, false, onConsentFlowCompleted);
        });
        return;
    }
    networks.Dispatcher().Post([this, onConsentFlowCompleted] {
        const bool asked = networks.AskConsent([this, onConsentFlowCompleted](bool personalised) {
            const ConsentState state =
                personalised ? ConsentState::Personalised : ConsentState::NonPersonalised;
            networks.Thread().Post([this, state, onConsentFlowCompleted] {
                Complete(state, true, onConsentFlowCompleted);
            });
        });
        // When nothing was asked, the flow still has to complete, or the caller would wait
        // forever. The state is not kept, so a later run can ask again.
        if (!asked)
            networks.Thread().Post([this, onConsentFlowCompleted] {
                Complete(ConsentState::Unknown, false, onConsentFlowCompleted);
            });
    });
}

void DefaultAdNetwork::Complete(ConsentState state, bool keep,
                                const std::function<void(const std::string&)>& onCompleted) {
    // Set before the callback runs, so that GetConsentState already agrees with the name the
    // callback receives.
    consentState = static_cast<int>(state);
    if (keep) {
        PrefStore& prefs = networks.Prefs();
        prefs.SetInt(ConsentStateKey, static_cast<int>(state));
        prefs.Flush();
    }
    if (onCompleted) onCompleted(std::string(ConsentStateName(state)));
}

}  // namespace engine
