#pragma once

#include <cstdint>
#include <functional>

#include "core/Subscription.h"
#include "editor_ui/MainMenuButton.h"

// The main menu's store button: a red dot while the store has something new and a special
// decoration until the store is opened with this build's store version.
//
// Layout fields (node names): "selectedImage", "redDot", "specialDeco"; value "storeVersion".
class StoreButton : public MainMenuButton {
  public:
    const char* TypeName() const override { return "StoreButton"; }

    // Asks the store whether it has something new (free cookies waiting, a boutique item never
    // bought from); set by the store while it exists, none without one.
    static inline std::function<bool()> storeNewsQuery;

    // Shown while the store has a free gift or new boutique items.
    engine::WeakHandle<engine::Node> redDot;
    // Shown until the store is opened with this build's store version.
    engine::WeakHandle<engine::Node> specialDeco;
    // The store content version this build announces.
    int32_t storeVersion = 0;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Refreshes, and again whenever a boutique item is viewed.
    void Initialize() override;
    // The marks.
    void Refresh() override;
    // The click action first, then the store opens and this build's store version is kept.
    void OnPointerClick(engine::PointerEventData& eventData) override;

  private:
    Subscription boutiqueSubscription;
};
