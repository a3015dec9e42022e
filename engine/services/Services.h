#pragma once

#include <memory>
#include <mutex>

#include "engine/services/AdNetworks.h"
#include "engine/services/Analytics.h"
#include "engine/services/AppInfo.h"
#include "engine/services/DesktopServices.h"
#include "engine/services/Folders.h"
#include "engine/services/Localization.h"
#include "engine/services/MainThreadDispatcher.h"
#include "engine/services/PrefStore.h"
#include "engine/services/PushMessaging.h"

namespace engine {

// The process-wide platform services. The command line sets folders and facts first; the
// preference store opens in the private data folder on first use. Shutdown() (also run at
// exit) flushes and closes the store.
class Services {
  public:
    // The one instance, created on first use and kept until the process ends.
    static Services& Get();

    // Name of the preference store file in the private data folder.
    static constexpr const char* PrefsFileName = "prefs.sqlite3";

    // Declared first: the services below post to it.
    MainThreadDispatcher dispatcher;
    Folders folders;
    AppInfo appInfo;
    Localization localization;
    Analytics analytics{folders, dispatcher};
    PushMessaging pushMessaging{dispatcher};
    DesktopServices desktop{folders, dispatcher};
    // The simulated advertising networks; they keep the consent state in the store.
    AdNetworks ads{dispatcher, [this]() -> PrefStore& { return Prefs(); }};

    // The preference store in the private data folder, opened on first use.
    PrefStore& Prefs();
    // Flushes and closes the store (at quit, or before a restart on other folders); the next
    // Prefs() opens it again. References from Prefs() end here.
    void ClosePrefs();
    // What the app does at quit: closes the store.
    void Shutdown();

  private:
    // Only Get() makes the instance.
    Services() = default;

    std::mutex prefsMutex;
    std::unique_ptr<PrefStore> prefs;
};

}  // namespace engine
