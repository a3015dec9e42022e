#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "engine/services/AdNetworkThread.h"
#include "engine/services/DefaultAdNetwork.h"

namespace engine {

class MainThreadDispatcher;
class PrefStore;

// What the three simulated advertising networks share on this machine: the thread they answer
// on, their settings (whether advertisements fill, whether the user lives where consent must be
// asked, a forced failure of the next show, the next paid report) and the screens the app gives
// them to show an advertisement and to ask for consent. A network without a screen to show on
// fails to show.
class AdNetworks {
  public:
    // Called by an advertisement screen when it closes: `earned` when it was watched to the end.
    using Finished = std::function<void(bool earned)>;
    // Shows an advertisement of `network` on the main thread and calls `finished` once.
    using AdPresenter = std::function<void(std::string_view network, Finished finished)>;
    // The user's answer to the consent question: true for personalised advertising.
    using ConsentAnswer = std::function<void(bool personalised)>;
    // Asks the consent question on the main thread and calls `answer` once.
    using ConsentPresenter = std::function<void(ConsentAnswer answer)>;

    // A paid report: the value as the network reports it, and the currency code.
    struct Paid {
        int64_t value = 0;
        std::string currencyCode;
    };
    // The paid report of a shown advertisement when none was set.
    static constexpr int64_t DefaultPaidValue = 1500;
    static constexpr const char* DefaultPaidCurrency = "USD";

    // Main-thread work goes through `dispatcher`; the consent state is kept in the store that
    // `prefs` returns.
    AdNetworks(MainThreadDispatcher& dispatcher, std::function<PrefStore&()> prefs);
    AdNetworks(const AdNetworks&) = delete;
    AdNetworks& operator=(const AdNetworks&) = delete;

    // Whether load requests find an advertisement (true by default).
    void SetFill(bool fill);
    bool Fill() const;
    // Whether the user is where the consent question must be asked (false by default).
    void SetConsentRegion(bool inRegion);
    bool ConsentRegion() const;
    // Makes the next show fail to open.
    void FailNextShow();
    // Whether a show should fail now; clears the forced failure.
    bool TakeShowFailure();
    // The paid report of the next shown advertisement (one report, then the default again).
    void SetNextPaid(int64_t value, std::string currencyCode);
    // The paid report for a show; clears the one set.
    Paid TakePaid();

    // The screens the app shows advertisements and the consent question on; empty to remove.
    void SetAdPresenter(AdPresenter presenter);
    void SetConsentPresenter(ConsentPresenter presenter);
    // Shows an advertisement on the main thread; false when no screen is set.
    bool Present(std::string_view network, Finished finished);
    // Asks for consent on the main thread; false when no screen is set.
    bool AskConsent(ConsentAnswer answer);

    // The networks' thread.
    AdNetworkThread& Thread() { return thread; }
    // The main-thread dispatcher.
    MainThreadDispatcher& Dispatcher() { return dispatcher; }
    // The store that keeps the consent state.
    PrefStore& Prefs() { return prefs(); }

  private:
    MainThreadDispatcher& dispatcher;
    std::function<PrefStore&()> prefs;
    std::atomic<bool> fill{true};
    std::atomic<bool> consentRegion{false};
    std::atomic<bool> failNextShow{false};
    mutable std::mutex mutex;
    bool paidSet = false;
    Paid nextPaid;
    AdPresenter adPresenter;
    ConsentPresenter consentPresenter;

  public:
    // The default network, which runs the consent flow.
    DefaultAdNetwork defaultNetwork{*this};

  private:
    // Declared last: it ends first, while the members above still exist.
    AdNetworkThread thread;
};

}  // namespace engine
