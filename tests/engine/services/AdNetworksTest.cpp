/*
 * Checks the simulated advertisement networks: the order of their reports, the thread these arrive
 * on, failures, and the consent question. An advertisement is loaded through the networks' own
 * thread; showing it hands the fixture's presenter a finish callback, which the test calls later
 * to play the viewer's part, with the reward earned or not. Listeners write to a shared log
 * through Note, and Reports waits for that thread before reading it. A report made on the main
 * thread also lands in onMain, which several tests expect to be empty.
 */
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/AdNetworks.h"
#include "engine/services/FallbackRewardedAd.h"
#include "engine/services/MainThreadDispatcher.h"
#include "engine/services/PrefStore.h"
#include "engine/services/RegionalAdLoader.h"
#include "engine/services/RegionalRewardedAd.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

// Simulated networks on a store of their own, with an advertisement screen that keeps the
// finish callback, and a log of what the networks reported and on which thread.
class AdNetworksTest : public ::testing::Test {
  protected:
    AdNetworksTest() {
        // Keeps the callback instead of calling it, so the advertisement stays open until the test
        // decides how it ends.
        networks.SetAdPresenter([this](std::string_view network, AdNetworks::Finished done) {
            presented.push_back(std::string(network));
            finish = std::move(done);
        });
    }

    // Records one report; notes a report made on the main thread.
    void Note(const std::string& what) {
        std::lock_guard lock(mutex);
        if (std::this_thread::get_id() == mainThread) onMain.push_back(what);
        reports.push_back(what);
    }
    // The reports so far, once the networks' thread has run what was queued.
    std::vector<std::string> Reports() {
        // Waits before taking the lock: a report still queued needs the same mutex in Note, and
        // waiting while holding it would block both threads for good.
        networks.Thread().WaitIdle();
        std::lock_guard lock(mutex);
        return reports;
    }
    // Loads a fallback advertisement and waits for the answer.
    std::shared_ptr<FallbackRewardedAd> LoadFallback(FallbackRewardedAd::Request request = {}) {
        std::shared_ptr<FallbackRewardedAd> loaded;
        FallbackRewardedAd::Load(networks, "unit", std::move(request),
                                 [&](std::shared_ptr<FallbackRewardedAd> ad,
                                     std::optional<FallbackRewardedAd::Error> error) {
                                     Note(error ? "error " + error->message : "loaded");
                                     loaded = std::move(ad);
                                 });
        // The callback writes to a local through a reference, so it has to run before this
        // function returns.
        networks.Thread().WaitIdle();
        return loaded;
    }
    // Listeners that note each report of a fallback advertisement.
    FallbackRewardedAd::Events FallbackEvents() {
        return {[this](const FallbackRewardedAd::AdValue& v) {
                    Note("paid " + std::to_string(v.value) + " " + v.currencyCode);
                },
                [this] { Note("impression"); },
                [this] { Note("clicked"); },
                [this] { Note("opened"); },
                [this] { Note("closed"); },
                [this](const FallbackRewardedAd::Error& e) { Note("failed " + e.message); }};
    }

    // Declared before the store, whose file lies in it: members are destroyed in reverse, so the
    // store goes first.
    TempFolder folder;
    PrefStore prefs{folder.Path() / "prefs.sqlite3"};
    MainThreadDispatcher dispatcher;
    AdNetworks networks{dispatcher, [this]() -> PrefStore& { return prefs; }};
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<std::string> presented;
    AdNetworks::Finished finish;
    std::mutex mutex;
    std::vector<std::string> reports, onMain;
};

TEST_F(AdNetworksTest, FallbackReportsEachStepOfAShowInOrderOffTheMainThread) {
    struct Case {
        const char* name;
        bool earned;
        std::vector<std::string> reports;
    };
    const std::vector<Case> cases = {
        {"watched",
         true,
         {"loaded", "opened", "impression", "paid 2500 EUR", "reward 1 reward", "closed"}},
        {"closed early", false, {"loaded", "opened", "impression", "paid 2500 EUR", "closed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        {
            std::lock_guard lock(mutex);
            reports.clear();
        }
        auto ad = LoadFallback();
        ASSERT_TRUE(ad);
        ad->SetEvents(FallbackEvents());
        // Holds for one show only, so each case sets it again.
        networks.SetNextPaid(2500, "EUR");
        ASSERT_TRUE(ad->CanShowAd());
        ad->Show([this](const AdReward& r) {
            Note("reward " + std::to_string(r.amount) + " " + r.type);
        });
        EXPECT_FALSE(ad->CanShowAd());
        ASSERT_TRUE(finish);
        // Lets the reports of the opening run before the viewer finishes; the returned list is not
        // needed.
        Reports();
        // Closing is reported either way, and the reward comes before it only when it was earned.
        finish(c.earned);
        EXPECT_EQ(Reports(), c.reports);
    }
    EXPECT_TRUE(onMain.empty());
    EXPECT_EQ(presented, (std::vector<std::string>{"Fallback", "Fallback"}));
    // The paid report set once goes back to the default.
    EXPECT_EQ(networks.TakePaid().value, AdNetworks::DefaultPaidValue);
}

TEST_F(AdNetworksTest, FallbackFailuresAreReportedAsErrors) {
    networks.SetFill(false);
    EXPECT_FALSE(LoadFallback());
    networks.SetFill(true);
    auto ad = LoadFallback();
    ASSERT_TRUE(ad);
    ad->SetEvents(FallbackEvents());
    networks.FailNextShow();
    ad->Show(nullptr);
    EXPECT_FALSE(finish);
    // A shown advertisement cannot be shown again.
    ad->Show(nullptr);
    // Even a show that failed to open uses the advertisement up: the second attempt gets a
    // different error and not another try.
    EXPECT_EQ(Reports(),
              (std::vector<std::string>{"error No fill.", "loaded", "failed The ad failed to open.",
                                        "failed The ad has already been shown."}));
    // Without a screen nothing can open.
    networks.SetAdPresenter(nullptr);
    auto other = LoadFallback();
    other->SetEvents(FallbackEvents());
    other->Show(nullptr);
    EXPECT_EQ(Reports().back(), "failed No screen to show the ad on.");
}

TEST_F(AdNetworksTest, FallbackRequestExtrasReachTheResponseInfo) {
    auto ad = LoadFallback({{{"npa", "1"}}});
    ASSERT_TRUE(ad);
    EXPECT_NE(ad->ResponseInfo().find("npa=1"), std::string::npos);
    // Extras belong to a single request; a load without them must not inherit the earlier ones.
    EXPECT_EQ(LoadFallback()->ResponseInfo().find("npa"), std::string::npos);
}

TEST_F(AdNetworksTest, DestroyedAdvertisementsReportNothing) {
    auto ad = LoadFallback();
    ad->SetEvents(FallbackEvents());
    ad->Show(nullptr);
    // Lets the opening reports through first, so that Destroy drops only what comes later.
    Reports();
    ad->Destroy();
    finish(true);
    // The reward and the closing are missing although the viewer finished with a reward. No paid
    // value was set, so the default of 1500 USD is reported.
    EXPECT_EQ(Reports(),
              (std::vector<std::string>{"loaded", "opened", "impression", "paid 1500 USD"}));
    EXPECT_FALSE(ad->CanShowAd());
}

TEST_F(AdNetworksTest, RegionalLoaderAndAdvertisementReportInOrder) {
    RegionalAdLoader loader(networks);
    std::shared_ptr<RegionalRewardedAd> loaded;
    loader.SetEvents({[&](std::shared_ptr<RegionalRewardedAd> ad) {
                          Note("loaded");
                          loaded = std::move(ad);
                      },
                      [&](const std::string&) { Note("load failed"); }});
    networks.SetFill(false);
    loader.LoadAd("unit");
    // The first load has to be answered before filling is turned on again, or it could succeed
    // too.
    networks.Thread().WaitIdle();
    networks.SetFill(true);
    loader.LoadAd("unit");
    networks.Thread().WaitIdle();
    ASSERT_TRUE(loaded);
    loaded->SetEvents({[this] { Note("shown"); }, [this] { Note("dismissed"); },
                       [this] { Note("clicked"); }, [this] { Note("impression"); },
                       [this](const AdReward& r) { Note("rewarded " + r.type); },
                       [this](const std::string& e) { Note("failed " + e); }});
    loaded->Show();
    ASSERT_TRUE(finish);
    Reports();
    finish(true);
    // As with the fallback, the reward comes before the closing, but this kind has no listener for
    // a paid value.
    EXPECT_EQ(Reports(), (std::vector<std::string>{"load failed", "loaded", "shown", "impression",
                                                   "rewarded reward", "dismissed"}));
    EXPECT_TRUE(onMain.empty());
}

TEST_F(AdNetworksTest, ConsentIsAskedOnceInTheRegionAndKept) {
    struct Case {
        const char* name;
        bool region;
        bool answer;
        int storedBefore;
        bool asked;
        std::string state;
    };
    // A stored 0 stands for no earlier answer, 1 for personalised and 2 for not. In the last case
    // the presenter would answer yes, so ending in NonPersonalised shows that the kept 2 decided
    // and nobody was asked.
    const std::vector<Case> cases = {
        {"outside the region", false, true, 0, false, "Unknown"},
        {"first start, personalised", true, true, 0, true, "Personalised"},
        {"first start, not personalised", true, false, 0, true, "NonPersonalised"},
        {"later start", true, true, 2, false, "NonPersonalised"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.storedBefore)
            prefs.SetInt(DefaultAdNetwork::ConsentStateKey, c.storedBefore);
        else
            prefs.DeleteKey(DefaultAdNetwork::ConsentStateKey);
        networks.SetConsentRegion(c.region);
        bool asked = false;
        networks.SetConsentPresenter([&](AdNetworks::ConsentAnswer answer) {
            asked = true;
            answer(c.answer);
        });
        std::string state;
        networks.defaultNetwork.Initialize({"app", DefaultAdNetwork::GdprType::PopupLocation},
                                           [&](const std::string& s) {
                                               // The text does not matter; the call is there to
                                               // note the thread.
                                               Note("");
                                               state = s;
                                           });
        // The question passes between threads: work that the networks' thread queues for the main
        // one is done here by RunPending, and the second wait lets the outcome be reported before
        // it is checked.
        networks.Thread().WaitIdle();
        dispatcher.RunPending();
        networks.Thread().WaitIdle();
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(state, c.state);
        if (c.asked)
            EXPECT_EQ(prefs.GetInt(DefaultAdNetwork::ConsentStateKey, 0), c.answer ? 1 : 2);
    }
    EXPECT_TRUE(onMain.empty());
}

}  // namespace
}  // namespace engine
