#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace engine {

class AdNetworks;
class RegionalRewardedAd;

// The simulated regional network's loader of rewarded advertisements. A load answers on the
// networks' thread with loaded (a new advertisement) when advertisements fill, else with
// failed-to-load and its message.
class RegionalAdLoader {
  public:
    // The loader's listeners; unset ones are skipped.
    struct Events {
        std::function<void(std::shared_ptr<RegionalRewardedAd> ad)> onAdLoaded;
        std::function<void(const std::string& error)> onAdFailedToLoad;
    };

    // A loader answering on `networks`' thread.
    explicit RegionalAdLoader(AdNetworks& networks);
    // Drops the listeners, so that loads still under way report nothing.
    ~RegionalAdLoader();
    RegionalAdLoader(const RegionalAdLoader&) = delete;
    RegionalAdLoader& operator=(const RegionalAdLoader&) = delete;

    // Replaces the listeners.
    void SetEvents(Events events);
    // Loads one advertisement of `unitId`.
    void LoadAd(const std::string& unitId);
    // Marks the user as under the age of personalised advertising (every later load).
    void SetAgeRestrictedUser(bool restricted);
    // Whether the user is marked as age-restricted.
    bool AgeRestrictedUser() const;

  private:
    // The listeners, shared with loads under way.
    struct Shared {
        std::mutex mutex;
        Events events;
        bool ageRestricted = false;
    };

    AdNetworks& networks;
    std::shared_ptr<Shared> shared = std::make_shared<Shared>();
};

}  // namespace engine
