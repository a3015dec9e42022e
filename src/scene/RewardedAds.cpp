/*
 * Starts a rewarded advertisement on the network the manager has chosen and logs what comes back.
 * Show passes this object to the manager, and the handlers take the network's reports; derived
 * kinds extend them to pay or follow up. A dismissed regional advertisement requests the next one.
 */
#include "scene/RewardedAds.h"

#include "engine/core/Log.h"
#include "scene/AdsManager.h"

bool RewardedAds::Show(Action earned, Action next) {
    AdsManager* manager = AdsManager::HasInstance() ? AdsManager::Instance() : nullptr;
    if (!manager) return false;
    if (manager->IsRegional()) {
        if (!manager->RegionalRewardedAdsInst) {
            engine::Log::Info("Regional rewarded ad is not ready yet");
            return false;
        }
        // Stored only once an advertisement is ready, so a refused Show leaves the earlier actions
        // in place, and before the manager starts showing.
        onEarnedReward = std::move(earned);
        onNextEarnedReward = std::move(next);
        manager->ShowRegional(this);
        return true;
    }
    if (!manager->FallbackRewardedAdsInst || !manager->FallbackRewardedAdsInst->CanShowAd())
        return false;
    onEarnedReward = std::move(earned);
    onNextEarnedReward = std::move(next);
    manager->ShowFallback(this);
    return true;
}

void RewardedAds::HandleRegionalRewardedAdShown() {
    engine::Log::Info("Regional rewarded ad shown.");
}

void RewardedAds::HandleRegionalRewardedAdDismissed() {
    engine::Log::Info("Regional rewarded ad dismissed.");
    if (AdsManager::HasInstance()) AdsManager::Instance()->RequestRewardedAd();
}

void RewardedAds::HandleRegionalRewarded(const engine::AdReward& reward) {
    engine::Log::InfoF("Regional rewarded ad rewarded: {} {}", reward.amount, reward.type);
}

void RewardedAds::HandleFallbackUserEarnedReward(const engine::AdReward& reward) {
    engine::Log::InfoF("Rewarded ad rewarded the user with {} {}.", reward.amount, reward.type);
}
