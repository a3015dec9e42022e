/*
 * Chooses an advertising network once the main scene has started, keeps a rewarded advertisement
 * loaded for it, and passes what happens to a shown one on to the kind that asked for it. Shell
 * requests go to the two kinds, which can show the waiting advertisement through ShowRegional or
 * ShowFallback. Network callbacks log at once and hand their work to Post, which runs it on the
 * main thread only while the lifetime token is still alive. The waiting advertisements are
 * therefore replaced and destroyed on the main thread.
 */
#include "scene/AdsManager.h"

#include <charconv>

#include "app/MainScene.h"
#include "app/ShellEvents.h"
#include "engine/core/Log.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/services/Services.h"
#include "platform/AnalyticsManager.h"
#include "scene/RewardedCookieAds.h"
#include "scene/RewardedRetryableAds.h"

MIMBREL_REGISTER_COMPONENT(AdsManager)

void AdsManager::Awake() {
    // Both kinds are added before the subscriptions, because the listeners use the pointers
    // without checking them.
    Singleton<AdsManager>::Awake();
    RetryableAds = GetNode()->AddComponent<RewardedRetryableAds>();
    CookieAds = GetNode()->AddComponent<RewardedCookieAds>();
    cookieAdAsked = ShellEvents::CookieAdAsked.Subscribe(
        [this](const ShellEvents::FollowUp& followUp) { CookieAds->Show(nullptr, followUp); });
    retryableAdAsked = ShellEvents::RetryableAdAsked.Subscribe(
        [this](const ShellEvents::FollowUp& followUp) { RetryableAds->Show(nullptr, followUp); });
    mainSceneStarted =
        ShellEvents::MainSceneStarted.Subscribe([this](const Signal&) { Initialize(); });
}

void AdsManager::OnDestroy() {
    // The token goes first, so tasks already queued find it expired and do nothing with the
    // members released below.
    alive.reset();
    rewardedAdLoader.reset();
    if (RegionalRewardedAdsInst) RegionalRewardedAdsInst->Destroy();
    if (FallbackRewardedAdsInst) FallbackRewardedAdsInst->Destroy();
    RegionalRewardedAdsInst = nullptr;
    FallbackRewardedAdsInst = nullptr;
    Singleton<AdsManager>::OnDestroy();
}

void AdsManager::Post(const std::weak_ptr<bool>& token, std::function<void()> task) {
    // The token is checked when the task runs, not when it is posted. That happens on the main
    // thread, where OnDestroy also runs, so the manager cannot disappear between the check and the
    // task.
    engine::Services::Get().dispatcher.Post([token, task = std::move(task)] {
        if (token.lock()) task();
    });
}

void AdsManager::Initialize() {
    // A later start of the main scene changes nothing, and neither does a later change of
    // language: the network is chosen once.
    if (initialized) return;
    initialized = true;
    engine::AdNetworks& networks = engine::Services::Get().ads;
    useRegional = engine::Services::Get().localization.CurrentLanguage() == RegionalLanguage;
    // Cookies owed from an earlier run are paid whichever network is chosen, before any
    // advertisement is requested.
    CookieAds->PayPendingCookies();
    if (useRegional) {
        rewardedAdLoader = std::make_unique<engine::RegionalAdLoader>(networks);
        // The events are set before the first request so that its answer finds a listener. A
        // failed load is only logged.
        rewardedAdLoader->SetEvents(
            {[this, token = LifeToken()](std::shared_ptr<engine::RegionalRewardedAd> ad) {
                 Post(token, [this, ad] { OnRegionalLoaded(ad); });
             },
             [](const std::string& error) {
                 engine::Log::Error("Regional rewarded ad failed to load: " + error);
             }});
        RequestAds();
        return;
    }
    engine::DefaultAdNetwork& network = networks.defaultNetwork;
    network.SetVerboseLogging(true);
    // The first request waits for the consent flow to complete, since RequestRewardedAd reads the
    // consent state to build the request. It follows whatever state the flow reports.
    network.Initialize(
        {DefaultNetworkAppId, engine::DefaultAdNetwork::GdprType::PopupLocation},
        [this, token = LifeToken()](const std::string& consentState) {
            engine::Log::Info("Consent flow completed with consent state: " + consentState);
            Post(token, [this] { RequestAds(); });
        });
}

void AdsManager::RequestAds() {
    RequestRewardedAd();
}

void AdsManager::RequestRewardedAd() {
    // Before Initialize no network is chosen and the regional loader does not exist yet.
    if (!initialized) return;
    engine::AdNetworks& networks = engine::Services::Get().ads;
    if (useRegional) {
        rewardedAdLoader->SetAgeRestrictedUser(true);
        // The waiting advertisement is given up before the new one arrives, so there is nothing to
        // show until the load succeeds.
        if (RegionalRewardedAdsInst) RegionalRewardedAdsInst->Destroy();
        RegionalRewardedAdsInst = nullptr;
        rewardedAdLoader->LoadAd(RegionalRewardedUnitId);
        return;
    }
    if (FallbackRewardedAdsInst) FallbackRewardedAdsInst->Destroy();
    FallbackRewardedAdsInst = nullptr;
    engine::FallbackRewardedAd::Request request;
    // Only this consent state adds the extra that asks for non-personalised advertising; in other
    // states the request carries no extras.
    if (networks.defaultNetwork.GetConsentState() == NonPersonalisedConsentState)
        request.extras.emplace_back("npa", "1");
    engine::FallbackRewardedAd::Load(
        networks, FallbackRewardedUnitId, std::move(request),
        [this, token = LifeToken()](std::shared_ptr<engine::FallbackRewardedAd> ad,
                                    std::optional<engine::FallbackRewardedAd::Error> error) {
            // Both failures end on the reporting thread with a log line. Only a usable
            // advertisement is posted on, and `this` is not touched before that task runs.
            if (error) {
                engine::Log::Error("Rewarded ad failed to load an ad with error : " +
                                   error->message);
                return;
            }
            if (!ad) {
                engine::Log::Error("Rewarded ad failed to load an ad.");
                return;
            }
            Post(token, [this, ad] { OnFallbackLoaded(ad); });
        });
}

void AdsManager::OnRegionalLoaded(std::shared_ptr<engine::RegionalRewardedAd> ad) {
    // Two requests can overlap and both deliver, so an advertisement that arrived earlier is
    // destroyed before the new one takes its place.
    if (RegionalRewardedAdsInst) RegionalRewardedAdsInst->Destroy();
    RegionalRewardedAdsInst = std::move(ad);
    engine::Log::Info("Regional rewarded ad loaded.");
    RegionalRewardedAdsInst->SetEvents(RegionalEvents());
}

engine::RegionalRewardedAd::Events AdsManager::RegionalEvents() {
    engine::RegionalRewardedAd::Events events;
    events.onAdClicked = [] { engine::Log::Info("Regional rewarded ad was clicked."); };
    events.onAdImpression = [] {
        engine::Log::Info("Regional rewarded ad recorded an impression.");
    };
    // An advertisement that could not be shown is replaced by requesting another.
    events.onAdFailedToShow = [this, token = LifeToken()](const std::string& error) {
        engine::Log::Error("Regional rewarded ad failed to show: " + error);
        Post(token, [this] { RequestRewardedAd(); });
    };
    return events;
}

// Needs a waiting advertisement and a non-null `ads`; neither is checked here. It starts from the
// common events, so logging and the reload after a failed show stay in place, and adds the three
// reports meant for the kind.
void AdsManager::ShowRegional(RewardedAds* ads) {
    engine::RegionalRewardedAd::Events events = RegionalEvents();
    events.onAdShown = [ads, token = LifeToken()] {
        Post(token, [ads] { ads->HandleRegionalRewardedAdShown(); });
    };
    events.onAdDismissed = [ads, token = LifeToken()] {
        Post(token, [ads] { ads->HandleRegionalRewardedAdDismissed(); });
    };
    // The reward is copied into the task, because the reference need not outlive the network's
    // call.
    events.onRewarded = [ads, token = LifeToken()](const engine::AdReward& reward) {
        engine::Log::InfoF("Regional rewarded ad earned {} {}.", reward.amount, reward.type);
        Post(token, [ads, reward] { ads->HandleRegionalRewarded(reward); });
    };
    RegionalRewardedAdsInst->SetEvents(std::move(events));
    RegionalRewardedAdsInst->Show();
}

void AdsManager::OnFallbackLoaded(std::shared_ptr<engine::FallbackRewardedAd> ad) {
    if (FallbackRewardedAdsInst) FallbackRewardedAdsInst->Destroy();
    FallbackRewardedAdsInst = std::move(ad);
    // Logged once the advertisement can be shown, so that what waits for the line finds it.
    engine::Log::Info("Rewarded ad loaded with response : " +
                      FallbackRewardedAdsInst->ResponseInfo());
    // No kind has asked for this advertisement yet, so its close would be reported to nobody;
    // ShowFallback sets the events again with the real receiver.
    FallbackRewardedAdsInst->SetEvents(FallbackEvents(nullptr));
}

engine::FallbackRewardedAd::Events AdsManager::FallbackEvents(RewardedAds* ads) {
    engine::FallbackRewardedAd::Events events;
    // The task needs nothing from the manager but the token, since SendImpression is static and
    // the value is copied.
    events.onAdPaid = [token = LifeToken()](const engine::FallbackRewardedAd::AdValue& value) {
        engine::Log::InfoF("Rewarded ad paid {} {}.", value.value, value.currencyCode);
        Post(token, [value] { SendImpression(value); });
    };
    events.onAdImpressionRecorded = [] {
        engine::Log::Info("Rewarded ad recorded an impression.");
    };
    events.onAdClicked = [] { engine::Log::Info("Rewarded ad was clicked."); };
    events.onAdFullScreenContentOpened = [] {
        engine::Log::Info("Rewarded ad full screen content opened.");
    };
    events.onAdFullScreenContentClosed = [this, ads, token = LifeToken()] {
        engine::Log::Info("Rewarded ad full screen content closed.");
        // The kind hears of the close before the request, which destroys the advertisement just
        // shown and loads the next.
        Post(token, [this, ads] {
            if (ads) ads->HandleFallbackClosed();
            RequestRewardedAd();
        });
    };
    events.onAdFullScreenContentFailed =
        [this, token = LifeToken()](const engine::FallbackRewardedAd::Error& error) {
            engine::Log::Error("Rewarded ad failed to open full screen content with error : " +
                               error.message);
            Post(token, [this] { RequestRewardedAd(); });
        };
    return events;
}

// Needs a waiting advertisement, like ShowRegional. The events are replaced before Show so that
// the close reaches `ads`, while the reward comes separately through the callback given to Show.
void AdsManager::ShowFallback(RewardedAds* ads) {
    FallbackRewardedAdsInst->SetEvents(FallbackEvents(ads));
    FallbackRewardedAdsInst->Show([ads, token = LifeToken()](const engine::AdReward& reward) {
        Post(token, [ads, reward] { ads->HandleFallbackUserEarnedReward(reward); });
    });
}

void AdsManager::SendImpression(const engine::FallbackRewardedAd::AdValue& value) {
    // The report is dropped, not kept for later, when there is no main scene or analytics has not
    // been initialised.
    MainScene* mainScene = MainScene::HasInstance() ? MainScene::Instance() : nullptr;
    ::AnalyticsManager* analytics = mainScene ? mainScene->AnalyticsManager() : nullptr;
    if (!analytics || !analytics->AnalyticsInitialized()) return;
    analytics->SendEvent("ad_impression", {{"ad_platform", ImpressionPlatform},
                                           {"ad_unit_name", ImpressionUnitName},
                                           {"ad_format", "RewardedAd"},
                                           {"value", ImpressionValueText(value.value)},
                                           {"currency", value.currencyCode}});
}

std::string AdsManager::ImpressionValueText(int64_t paidValue) {
    // A paid value of 1500 becomes "1.5" and 5000 becomes "5". Without a precision, to_chars
    // writes the shortest text that reads back as the same float, with a point as separator
    // whatever the locale. That text fits easily in 32 characters, and since no terminating zero
    // is written, the string is cut at the returned pointer.
    const float value = static_cast<float>(paidValue) / 1000.0f;
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}
