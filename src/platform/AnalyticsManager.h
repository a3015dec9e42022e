#pragma once

#include <string_view>

#include "engine/scene/Component.h"
#include "engine/services/Analytics.h"
#include "engine/services/Services.h"

// The analytics component on the main scene's object. Game code sends events through it, and
// only while AnalyticsInitialized() holds; the flag is set once the analytics service reports
// that it can record events.
class AnalyticsManager : public engine::Component {
  public:
    const char* TypeName() const override { return "AnalyticsManager"; }

    // True once the analytics service is ready for events.
    bool AnalyticsInitialized() const { return analyticsInitialized; }
    void SetAnalyticsInitialized(bool initialized) { analyticsInitialized = initialized; }

    // Sends an event with text parameters to the analytics service.
    void SendEvent(std::string_view name, engine::Analytics::Params params = {}) {
        engine::Services::Get().analytics.SendEvent(name, std::move(params));
    }

  private:
    bool analyticsInitialized = false;
};
