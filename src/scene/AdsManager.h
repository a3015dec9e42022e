#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/Singleton.h"
#include "core/Subscription.h"
#include "engine/services/FallbackRewardedAd.h"
#include "engine/services/RegionalAdLoader.h"
#include "engine/services/RegionalRewardedAd.h"

class RewardedAds;
class RewardedCookieAds;
class RewardedRetryableAds;

// Rewarded advertisements: picks the network by the language at start (the regional network
// for Russian, else the default network with its consent flow and the fallback network), keeps
// one loaded advertisement of it waiting, and owns the two kinds of advertisement on its object.
// The networks report on their own thread; every report is logged there and handled on the
// main thread, and only while this manager exists. The shell's advertisement requests reach the
// two kinds through it.
class AdsManager : public Singleton<AdsManager> {
  public:
    // Settings: the app at the default network, the rewarded units, the names sent with
    // "ad_impression".
    static constexpr const char* DefaultNetworkAppId = "mimbrel-default-app";
    static constexpr const char* RegionalRewardedUnitId = "regional-rewarded-1";
    static constexpr const char* FallbackRewardedUnitId = "fallback-rewarded-1";
    static constexpr const char* ImpressionPlatform = "DefaultAdNetwork";
    static constexpr const char* ImpressionUnitName = "Rewarded";
    // The language that selects the regional network.
    static constexpr const char* RegionalLanguage = "Russian";
    // The consent state that asks for non-personalised advertising.
    static constexpr int NonPersonalisedConsentState = 2;

    const char* TypeName() const override { return "AdsManager"; }

    // The two kinds of advertisement, added to this object when it wakes.
    RewardedRetryableAds* RetryableAds = nullptr;
    RewardedCookieAds* CookieAds = nullptr;
    // The loaded advertisement of each network waiting to be shown, or none.
    std::shared_ptr<engine::FallbackRewardedAd> FallbackRewardedAdsInst;
    std::shared_ptr<engine::RegionalRewardedAd> RegionalRewardedAdsInst;

    // Adds both kinds and listens to the shell's advertisement requests and start.
    void Awake() override;
    // Drops the waiting advertisements; reports still under way find nothing.
    void OnDestroy() override;

    // Picks the network and starts it (once, when the main scene has started); pays cookies
    // an earlier run earned and did not pay.
    void Initialize();
    // Loads the rewarded advertisement.
    void RequestAds();
    // Drops the waiting advertisement of the network in use and loads a new one.
    void RequestRewardedAd();
    // True when the regional network is in use.
    bool IsRegional() const { return useRegional; }
    // True once Initialize ran.
    bool IsInitialized() const { return initialized; }

    // Shows the waiting advertisement of that network for `ads`, whose handlers hear it.
    void ShowRegional(RewardedAds* ads);
    void ShowFallback(RewardedAds* ads);

    // The "value" of "ad_impression": the paid value ÷ 1000 in single precision, shortest text.
    static std::string ImpressionValueText(int64_t paidValue);

  private:
    // Runs `task` on the main thread while the manager that handed out `token` exists; safe
    // from the networks' thread, where nothing of the manager itself may be touched.
    static void Post(const std::weak_ptr<bool>& token, std::function<void()> task);
    // The token of this manager's lifetime, taken on the main thread.
    std::weak_ptr<bool> LifeToken() const { return alive; }
    // Loaded and failed answers of the two networks.
    void OnRegionalLoaded(std::shared_ptr<engine::RegionalRewardedAd> ad);
    void OnFallbackLoaded(std::shared_ptr<engine::FallbackRewardedAd> ad);
    // The paid report: the analytics event.
    static void SendImpression(const engine::FallbackRewardedAd::AdValue& value);
    // The regional advertisement's events without those of a kind.
    engine::RegionalRewardedAd::Events RegionalEvents();
    // The fallback advertisement's events, reporting the close to `ads` when given.
    engine::FallbackRewardedAd::Events FallbackEvents(RewardedAds* ads);

    bool initialized = false;
    bool useRegional = false;
    std::unique_ptr<engine::RegionalAdLoader> rewardedAdLoader;
    // The kind showing the fallback advertisement, told when it closes.
    RewardedAds* showingAds = nullptr;
    // Alive while this manager exists; posted work checks it on the main thread.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    Subscription cookieAdAsked, retryableAdAsked, mainSceneStarted;
};
