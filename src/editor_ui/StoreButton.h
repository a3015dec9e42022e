#pragma once

#include <cstdint>

#include "core/Subscription.h"
#include "editor_ui/MainMenuButton.h"

// The main menu's store button: a red dot while the store has something new and a special
// decoration until the store is opened with this build's store version.
//
// Layout fields (node names): "selectedImage", "redDot", "specialDeco"; value "storeVersion".
class StoreButton : public MainMenuButton {
  public:
    const char* TypeName() const override { return "StoreButton"; }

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
