/*
 * Waits for a rewarded advertisement to be earned and then runs the caller's follow-up, or the
 * closed action when it ends unrewarded. Show resets the flags that the handlers set. On the
 * regional network Update counts down while both isClosed and isEarned are set; on the fallback
 * network the reward runs the follow-up directly, and the later close only clears the flag.
 */
#include "scene/RewardedRetryableAds.h"

#include "app/MessageBoxYesNo.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/scene/Time.h"
#include "engine/services/Services.h"
#include "scene/AdsManager.h"

MIMBREL_REGISTER_COMPONENT(RewardedRetryableAds)

bool RewardedRetryableAds::Show(Action earned, Action next) {
    return Show(std::move(earned), std::move(next), nullptr);
}

bool RewardedRetryableAds::Show(Action earned, Action next, Action closedUnrewarded) {
    // Passes copies, since the retry question needs both actions again when nothing could be
    // shown.
    if (RewardedAds::Show(earned, next)) {
        onClosedUnrewarded = std::move(closedUnrewarded);
        isClosed = false;
        isEarned = false;
        delayTime = 0;
        return true;
    }
    if (AdsManager::HasInstance()) AdsManager::Instance()->RequestRewardedAd();
    if (MessageBoxYesNo* box = MessageBoxYesNo::Instance())
        box->Open(
            engine::Services::Get().localization.GetPhrase(ConfirmRetryKey),
            [this, earned, next, closedUnrewarded] { Show(earned, next, closedUnrewarded); },
            nullptr);
    return false;
}

void RewardedRetryableAds::HandleRegionalRewardedAdShown() {
    RewardedAds::HandleRegionalRewardedAdShown();
    isClosed = false;
}

void RewardedRetryableAds::HandleRegionalRewardedAdDismissed() {
    RewardedAds::HandleRegionalRewardedAdDismissed();
    isClosed = true;
    // With no closed action isClosed stays set, so a reward reported after the dismissal still
    // starts the delay.
    if (isEarned || !onClosedUnrewarded) return;
    Action closed = std::move(onClosedUnrewarded);
    onClosedUnrewarded = nullptr;
    isClosed = false;
    closed();
}

void RewardedRetryableAds::HandleRegionalRewarded(const engine::AdReward& reward) {
    RewardedAds::HandleRegionalRewarded(reward);
    isEarned = true;
}

void RewardedRetryableAds::HandleFallbackUserEarnedReward(const engine::AdReward& reward) {
    RewardedAds::HandleFallbackUserEarnedReward(reward);
    isEarned = true;
    RunFollowUp();
}

void RewardedRetryableAds::HandleFallbackClosed() {
    const bool earned = isEarned;
    isEarned = false;
    if (earned || !onClosedUnrewarded) return;
    // Moved out first, so that a Show made by the action can store a new one.
    Action closed = std::move(onClosedUnrewarded);
    onClosedUnrewarded = nullptr;
    closed();
}

void RewardedRetryableAds::Update() {
    if (!isClosed || !isEarned) return;
    delayTime += engine::Time::DeltaTime();
    if (delayTime <= FollowUpDelay) return;
    isClosed = false;
    isEarned = false;
    delayTime = 0;
    RunFollowUp();
}

void RewardedRetryableAds::RunFollowUp() {
    // Dropped before the follow-up, which may call Show and so store a new closed action.
    onClosedUnrewarded = nullptr;
    if (onNextEarnedReward) onNextEarnedReward();
}
