#pragma once

#include "editor_ui/PartsItem.h"
#include "engine/core/Color.h"

// A catalogue widget for one of the skin presets: applies its exact colour to the editing
// character's body.
class Skin : public PartsItem {
  public:
    // Icon name pattern of the presets: "icon_skin_" and the index + 1 in three digits.
    static constexpr const char* IconPrefix = "icon_skin_";

    const char* TypeName() const override { return "Skin"; }

    // The preset colour.
    engine::Color BodyColor{1, 1, 1, 1};

    // The item set-up, then the preset colour of index `id`.
    void Initialize(int32_t enumType, int32_t id, const std::string& spriteName,
                    bool isGradationColor) override;
    // Colours the body and reports the selection.
    void OnClicked() override;
    // The icon name of preset `index` ("icon_skin_001" for 0).
    static std::string IconName(int index);
};
