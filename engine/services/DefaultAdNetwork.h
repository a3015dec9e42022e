#pragma once

#include <atomic>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class AdNetworks;
class MainThreadDispatcher;

// The simulated default network: it runs the user-consent flow and hands rewarded
// advertisements to the fallback network. Initialize answers on the networks' thread once the
// consent flow has completed. With the location-dependent popup and the user where consent must
// be asked, the first run asks on the consent screen; the answer is kept in the preference store
// and later runs reuse it.
class DefaultAdNetwork {
  public:
    // How consent is asked.
    enum class GdprType { Disabled = 0, PopupLocation = 1 };
    // The consent state: not asked, personalised advertising allowed, non-personalised only.
    enum class ConsentState { Unknown = 0, Personalised = 1, NonPersonalised = 2 };
    // The network's configuration.
    struct Configuration {
        std::string appId;
        GdprType gdprType = GdprType::Disabled;
    };
    // Preference key of the kept consent state.
    static constexpr const char* ConsentStateKey = "AdsConsentState";

    // A network answering on `networks`' thread.
    explicit DefaultAdNetwork(AdNetworks& networks);

    // Turns the network's own log lines on or off.
    void SetVerboseLogging(bool enabled);
    bool VerboseLogging() const { return verboseLogging; }
    // Starts the network; `onConsentFlowCompleted` gets the consent state's name on the
    // networks' thread when the flow has completed.
    void Initialize(Configuration configuration,
                    std::function<void(const std::string& consentState)> onConsentFlowCompleted);
    // The consent state as a number (0, 1, 2).
    int GetConsentState() const { return consentState; }
    // The name of a consent state ("Unknown", "Personalised", "NonPersonalised").
    static std::string_view ConsentStateName(ConsentState state);
    // The dispatcher that runs work on the main thread.
    MainThreadDispatcher& Dispatcher();

  private:
    // Records `state`, keeps it in the store and reports the completed flow.
    void Complete(ConsentState state, bool keep,
                  const std::function<void(const std::string&)>& onCompleted);

    AdNetworks& networks;
    std::atomic<bool> verboseLogging{false};
    std::atomic<int> consentState{0};
};

}  // namespace engine
