#pragma once

#include <cstdint>

#include "app/Popup.h"

class UIButton;

// The notice of new items in a content version. Closing it records that version as seen in the
// options record.
//
// Layout fields: "closeButton" (a UIButton node), "version" (the content version announced).
class NewItems : public Popup<NewItems> {
  public:
    const char* TypeName() const override { return "NewItems"; }

    UIButton* closeButton = nullptr;
    // The content version this notice announces.
    int32_t version = 0;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Wires the close button.
    void InitializeSelf() override;
    // The base bookkeeping, then the version is saved as seen.
    void OnClosed() override;
};
