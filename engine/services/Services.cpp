#include "engine/services/Services.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {

Services& Services::Get() {
    static Services* instance = [] {
        // The log is set up before the exit handler is registered, so it is still there when
        // the handler flushes the store.
        Log::Info("Services: platform services start");
        auto* services = new Services();
        std::atexit([] { Get().Shutdown(); });
        return services;
    }();
    return *instance;
}

PrefStore& Services::Prefs() {
    std::lock_guard lock(prefsMutex);
    if (!prefs) prefs = std::make_unique<PrefStore>(folders.DataDir() / PrefsFileName);
    return *prefs;
}

void Services::ClosePrefs() {
    std::lock_guard lock(prefsMutex);
    prefs.reset();
}

void Services::Shutdown() {
    ClosePrefs();
}

}  // namespace engine
