#pragma once

#include <string_view>

#include "engine/scene/Component.h"
#include "engine/services/Analytics.h"

// The analytics and push-messaging component on the main scene's object. When it starts it has
// the analytics service check its dependencies in the background; once the answer (on the main
// thread) is "available", AnalyticsInitialized holds and push messaging is set up as the "push"
// option says. Game code sends events through it, and only while AnalyticsInitialized holds;
// events sent before are dropped, not queued.
class AnalyticsManager : public engine::Component {
  public:
    // The text logged for a received registration token (the token itself is never logged).
    static constexpr const char* TokenReceivedLog = "Received a push registration token";
    // The start of the line logged for a received message, followed by its sender.
    static constexpr const char* MessageReceivedLog = "Received a new message from: ";

    const char* TypeName() const override { return "AnalyticsManager"; }

    // True once the analytics service is ready for events.
    bool AnalyticsInitialized() const { return analyticsInitialized; }
    // Marks the service ready or not (the start-up check does; tests may too).
    void SetAnalyticsInitialized(bool initialized) { analyticsInitialized = initialized; }

    // Sends an event with text parameters; dropped while AnalyticsInitialized is false.
    void SendEvent(std::string_view name, engine::Analytics::Params params = {});

    // Starts the dependency check.
    void Start() override;
    // Stops listening to push messages.
    void OnDestroy() override;

    // Handles the answer of the dependency check (on the main thread).
    void OnDependencyStatus(engine::Analytics::DependencyStatus status);

  private:
    // Turns token registration on and listens to push messages.
    void StartPushMessaging();

    bool analyticsInitialized = false;
    // Set while this component waits for the check's answer or still exists to take it.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    int messageListener = 0;
};
