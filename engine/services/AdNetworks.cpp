/*
 * Keeps the switches, the one-shot test values and the screens that the simulated networks share.
 * Single flags are atomics; the paid report and the presenters are guarded by the mutex.
 */
#include "engine/services/AdNetworks.h"

#include <utility>

namespace engine {

AdNetworks::AdNetworks(MainThreadDispatcher& dispatcher, std::function<PrefStore&()> prefs)
    : dispatcher(dispatcher), prefs(std::move(prefs)) {}

void AdNetworks::SetFill(bool value) {
    fill = value;
}

bool AdNetworks::Fill() const {
    return fill;
}

void AdNetworks::SetConsentRegion(bool inRegion) {
    consentRegion = inRegion;
}

bool AdNetworks::ConsentRegion() const {
    return consentRegion;
}

void AdNetworks::FailNextShow() {
    failNextShow = true;
}

bool AdNetworks::TakeShowFailure() {
    // Reads and clears in one step, so one FailNextShow fails one show even when two threads ask
    // together.
    return failNextShow.exchange(false);
}

void AdNetworks::SetNextPaid(int64_t value, std::string currencyCode) {
    std::lock_guard lock(mutex);
    paidSet = true;
    nextPaid = {value, std::move(currencyCode)};
}

AdNetworks::Paid AdNetworks::TakePaid() {
    std::lock_guard lock(mutex);
    // After SetNextPaid(20, "EUR") the first call returns 20 EUR and the next 1500 USD.
    if (!paidSet) return {DefaultPaidValue, DefaultPaidCurrency};
    paidSet = false;
    return nextPaid;
}

void AdNetworks::SetAdPresenter(AdPresenter presenter) {
    std::lock_guard lock(mutex);
    adPresenter = std::move(presenter);
}

void AdNetworks::SetConsentPresenter(ConsentPresenter presenter) {
    std::lock_guard lock(mutex);
    consentPresenter = std::move(presenter);
}

bool AdNetworks::Present(std::string_view network, Finished finished) {
    AdPresenter presenter;
    {
        std::lock_guard lock(mutex);
        // Copied so that the presenter runs unlocked and may itself call SetAdPresenter; it runs
        // on the caller's thread.
        presenter = adPresenter;
    }
    if (!presenter) return false;
    presenter(network, std::move(finished));
    return true;
}

bool AdNetworks::AskConsent(ConsentAnswer answer) {
    ConsentPresenter presenter;
    {
        std::lock_guard lock(mutex);
        presenter = consentPresenter;
    }
    // On false, `answer` is dropped without being called.
    if (!presenter) return false;
    presenter(std::move(answer));
    return true;
}

}  // namespace engine
