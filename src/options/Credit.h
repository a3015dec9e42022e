#pragma once

#include "app/Popup.h"

class UIButton;

namespace engine {
class Text;
}

// The credits window of the options: the credits text, and a close button that goes back to the
// options.
//
// Layout fields (node names): "closeButton" (a UIButton), "creditText" (the text the credits
// fill).
class Credit : public Popup<Credit> {
  public:
    // The text asset of the ui package that holds the credits.
    static constexpr const char* CreditsAssetName = "Credits";

    const char* TypeName() const override { return "Credit"; }

    // Closes the credits.
    UIButton* closeButton = nullptr;
    // Shows the credits.
    engine::Text* creditText = nullptr;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Wires the close button and fills the text from the credits asset.
    void InitializeSelf() override;
    // Opens the options again.
    void OnClosed() override;
};
