/*
 * Turns an earned reward into cookies or into the caller's own action after a short delay. Both
 * networks' reward handlers lead to Earn, which starts the countdown in earnedAmount and
 * delayTime; Update ends it and runs the action or OnGetCookie. Cookies owed are also counted in
 * the preference store, from which OnGetCookie subtracts what it pays and PayPendingCookies
 * settles what is left over.
 */
#include "scene/RewardedCookieAds.h"

#include "app/GetItemPopup.h"
#include "app/MessageBoxYesNo.h"
#include "data/GameConst.h"
#include "engine/core/Log.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/scene/Time.h"
#include "engine/services/Services.h"
#include "persistence/SaveData.h"
#include "scene/AdsManager.h"

MIMBREL_REGISTER_COMPONENT(RewardedCookieAds)

bool RewardedCookieAds::Show(Action earned, Action next) {
    return Show(std::move(earned), std::move(next), nullptr);
}

bool RewardedCookieAds::Show(Action earned, Action next, Action arrived) {
    const bool shown = RewardedAds::Show(std::move(earned), std::move(next));
    onRewardArrived = shown ? std::move(arrived) : nullptr;
    if (shown) return true;
    if (AdsManager::HasInstance()) AdsManager::Instance()->RequestRewardedAd();
    if (MessageBoxYesNo* box = MessageBoxYesNo::Instance())
        box->Open(engine::Services::Get().localization.GetPhrase(FailedToLoadKey));
    return false;
}

void RewardedCookieAds::HandleRegionalRewarded(const engine::AdReward& reward) {
    RewardedAds::HandleRegionalRewarded(reward);
    Earn();
}

void RewardedCookieAds::HandleFallbackUserEarnedReward(const engine::AdReward& reward) {
    RewardedAds::HandleFallbackUserEarnedReward(reward);
    Earn();
}

void RewardedCookieAds::Earn() {
    earnedAmount = GameConst::RewardedAdsCookieAmount;
    delayTime = 0;
    if (onRewardArrived) {
        // Moved out before the call, so that the action runs once and a Show it makes can store a
        // new one.
        const Action arrived = std::move(onRewardArrived);
        onRewardArrived = nullptr;
        arrived();
    }
    // A reward action replaces the payment, so no cookies are noted as owed.
    if (onEarnedReward) return;
    engine::PrefStore& prefs = engine::Services::Get().Prefs();
    prefs.SetInt(PendingCookiesKey, prefs.GetInt(PendingCookiesKey, 0) + earnedAmount);
    prefs.Flush();
}

void RewardedCookieAds::Update() {
    if (earnedAmount <= 0) return;
    delayTime += engine::Time::DeltaTime();
    if (delayTime <= PayDelay) return;
    const int32_t amount = earnedAmount;
    // Cleared before the action runs, so that a reward it brings about is not wiped afterwards.
    earnedAmount = 0;
    delayTime = 0;
    if (onEarnedReward)
        onEarnedReward();
    else
        OnGetCookie(amount);
}

void RewardedCookieAds::OnGetCookie(int32_t amount) {
    SaveData* saveData = SaveData::Instance();
    // Without save data nothing is paid, and the stored debt stays for PayPendingCookies.
    if (!saveData) return;
    engine::PrefStore& prefs = engine::Services::Get().Prefs();
    // With 200 owed and 100 paid, 100 stay stored; at 0 the key is deleted.
    const int32_t pending = prefs.GetInt(PendingCookiesKey, 0) - amount;
    // Staged before the cookies, whose write flushes both at once.
    if (pending > 0)
        prefs.SetInt(PendingCookiesKey, pending);
    else
        prefs.DeleteKey(PendingCookiesKey);
    saveData->Cookie.SetValue(saveData->Cookie.Value() + amount);
    prefs.Flush();
    if (GetItemPopup* popup = GetItemPopup::Instance())
        popup->Open(amount, 0, engine::Services::Get().localization.GetPhrase(GotCookiesKey),
                    onNextEarnedReward);
    else if (onNextEarnedReward)
        onNextEarnedReward();
}

void RewardedCookieAds::PayPendingCookies() {
    const int32_t pending = engine::Services::Get().Prefs().GetInt(PendingCookiesKey, 0);
    if (pending <= 0) return;
    engine::Log::InfoF("Paying {} cookies a rewarded ad earned in an earlier run", pending);
    // An action left from a Show in this run does not belong to the old payment.
    onNextEarnedReward = nullptr;
    OnGetCookie(pending);
}
