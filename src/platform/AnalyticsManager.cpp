/*
 * Brings up analytics, then push messaging. Start requests the dependency check, its answer
 * reaches OnDependencyStatus, and only an available one lets events through and goes on to the
 * push set-up. The check and message callbacks hold a weak pointer to `alive`, which OnDestroy
 * resets, so a late call does nothing.
 */
#include "platform/AnalyticsManager.h"

#include "engine/core/Log.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/services/Services.h"
#include "persistence/SaveData.h"

MIMBREL_REGISTER_COMPONENT(AnalyticsManager)

void AnalyticsManager::SendEvent(std::string_view name, engine::Analytics::Params params) {
    if (!analyticsInitialized) return;
    engine::Services::Get().analytics.SendEvent(name, std::move(params));
}

void AnalyticsManager::Start() {
    std::weak_ptr<bool> stillHere = alive;
    engine::Services::Get().analytics.CheckDependencies(
        [this, stillHere](engine::Analytics::DependencyStatus status) {
            // Tested before `this` is used, since the answer can come after the component is gone.
            if (stillHere.lock()) OnDependencyStatus(status);
        });
}

void AnalyticsManager::OnDestroy() {
    alive.reset();
    if (messageListener) engine::Services::Get().pushMessaging.UnsubscribeMessages(messageListener);
    // 0 means no listener, so a repeated call does not unsubscribe twice.
    messageListener = 0;
}

void AnalyticsManager::OnDependencyStatus(engine::Analytics::DependencyStatus status) {
    if (status != engine::Analytics::DependencyStatus::Available) {
        engine::Log::ErrorF("Could not resolve all analytics dependencies: {}",
                            engine::Analytics::StatusName(status));
        return;
    }
    // A repeated available answer ends here and does not mark the balance dirty or register for
    // push again.
    if (analyticsInitialized) return;
    analyticsInitialized = true;
    engine::Log::Info("Analytics initialized");
    // The cookie balance read at load could not be reported before now: report it once.
    SaveData* saveData = SaveData::HasInstance() ? SaveData::Instance() : nullptr;
    if (saveData) saveData->isCookieValueDirty = true;
    // Without save data the user's choice is unknown and counts as push off.
    if (!saveData || !saveData->option.push) {
        engine::Services::Get().pushMessaging.SetAutoRegister(false);
        return;
    }
    StartPushMessaging();
}

void AnalyticsManager::StartPushMessaging() {
    engine::PushMessaging& messaging = engine::Services::Get().pushMessaging;
    messaging.SetAutoRegister(true);
    messaging.Register([](const std::string&) { engine::Log::Info(TokenReceivedLog); });
    // Drops an earlier listener first, so that one message is not logged twice.
    if (messageListener) messaging.UnsubscribeMessages(messageListener);
    std::weak_ptr<bool> stillHere = alive;
    messageListener =
        messaging.SubscribeMessages([stillHere](const engine::PushMessaging::Message& m) {
            if (stillHere.lock()) engine::Log::InfoF("{}{}", MessageReceivedLog, m.sender);
        });
}
