#pragma once

#include <vector>

#include "app/Popup.h"
#include "character/IColorPicker.h"
#include "engine/core/Color.h"

class ColorSliders;
class UIButton;

namespace engine {
class Image;
class LayoutBinder;
class Node;
}  // namespace engine

// The two-colour hair picker: one set of sliders and a palette edits the main or the second
// colour of gradient hair, chosen by two tabs that keep both colours. The preview works on
// copies of the character's hair pictures; nothing changes before yes.
//
// Layout fields (node names): "colorSliders" (ColorSliders), "hair", "mainTabSelected",
// "subTabSelected", "palette" (nodes; the palette's children are its buttons, in order),
// "mainColorTabButton", "subColorTabButton", "noButton", "yesButton" (UIButtons). Every image
// under "hair" is named after the slot it previews ("HairBack", "HairFront").
class GradationColorPicker : public Popup<GradationColorPicker>, public IColorPicker {
  public:
    const char* TypeName() const override { return "GradationColorPicker"; }

    ColorSliders* colorSliders = nullptr;
    engine::Node* hair = nullptr;
    // Markers of the selected tab.
    engine::Node* mainTabSelected = nullptr;
    engine::Node* subTabSelected = nullptr;
    // Parent of the palette buttons.
    engine::Node* palette = nullptr;
    UIButton* mainColorTabButton = nullptr;
    UIButton* subColorTabButton = nullptr;
    UIButton* noButton = nullptr;
    UIButton* yesButton = nullptr;
    // The two colours being edited.
    engine::Color selectedMainColor{1, 1, 1, 1};
    engine::Color selectedSubColor{1, 1, 1, 1};
    // Every image under `hair`.
    std::vector<engine::Image*> hairImages;
    // The sliders edit the second colour.
    bool isSelectedSubColorTab = false;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Wires the sliders, the tabs, the answer buttons and the palette; collects the previews.
    void InitializeSelf() override;
    // Fills the previews from the editing character, takes its hair colours and selects the
    // main colour tab.
    void OnOpened() override;

    // Palette button `index`: the sliders take that preset.
    void OnClickPalettePreset(size_t index);
    // The sliders edit the main / the second colour.
    void OnSelectedMainColorTab();
    void OnSelectedSubColorTab();
    // Applies both colours to the editing character, then closes.
    void OnClickYes();
    // Closes without a change.
    void OnClickNo();
    // The selected tab's colour becomes `color`; the previews follow both colours.
    void Refresh(const engine::Color& color) override;
};
