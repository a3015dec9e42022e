#pragma once

#include "editor_ui/ObjectItem.h"

// A catalogue widget for a background picture: sets the editing background's picture.
class BackgroundItem : public ObjectItem {
  public:
    // Scale of a background picture in the reward popup.
    static constexpr float RewardPictureScale = 0.18f;

    const char* TypeName() const override { return "BackgroundItem"; }

    // The object set-up; marked when it is the picture the background shows.
    void Initialize(int32_t enumType, int32_t id, const std::string& spriteName,
                    bool isGradationColor) override;
    // Viewed state, then buys, or sets the picture and reports the selection.
    void OnClicked() override;
    // Ownership, then the reward popup with the picture.
    void OnPurchase() override;
};
