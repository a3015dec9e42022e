#pragma once

#include <vector>

#include "app/Popup.h"
#include "character/IColorPicker.h"
#include "data/PartType.h"
#include "engine/core/Color.h"

class Character;
class ColorSliders;
class Parts;
class UIButton;

namespace engine {
class Image;
class LayoutBinder;
class Node;
}  // namespace engine

// The free colour picker: hue, saturation and value sliders and a palette for the skin colour
// or the main hair colour of the editing character. Its preview works on copies of the
// character's pictures; nothing changes before yes.
//
// Layout fields (node names): "colorSliders" (ColorSliders), "skin", "hair", "palette" (nodes;
// the palette's children are its buttons, in order), "noButton", "yesButton" (UIButtons). Every
// image under "hair" is named after the slot it previews ("HairBack", "HairFront").
class UniColorPicker : public Popup<UniColorPicker>, public IColorPicker {
  public:
    const char* TypeName() const override { return "UniColorPicker"; }

    ColorSliders* colorSliders = nullptr;
    // The two preview groups; exactly one is shown while the picker is open.
    engine::Node* skin = nullptr;
    engine::Node* hair = nullptr;
    // Parent of the palette buttons.
    engine::Node* palette = nullptr;
    UIButton* noButton = nullptr;
    UIButton* yesButton = nullptr;
    // The colour the sliders stand for.
    engine::Color selectedColor{1, 1, 1, 1};
    // Every image under `skin` and under `hair`.
    std::vector<engine::Image*> skinImages;
    std::vector<engine::Image*> hairImages;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Wires the sliders, the answer buttons and the palette buttons; collects the previews.
    void InitializeSelf() override;

    using Popup<UniColorPicker>::Open;
    // Opens for the skin (PartType::Skin) or, for any other part type, the main hair colour,
    // with the sliders at the editing character's colour.
    void Open(PartType type);
    // Palette button `index`: the sliders take that preset.
    void OnClickPalettePreset(size_t index);
    // Applies the colour to the editing character, then closes.
    void OnClickYes();
    // Closes without a change.
    void OnClickNo();
    // The preview shown follows `color`.
    void Refresh(const engine::Color& color) override;

    // Each image of `hairImages` shows a copy of the picture of `character`'s slot of its
    // name with a material of its own, or is hidden when that slot shows nothing.
    static void FillHairPreviews(const std::vector<engine::Image*>& hairImages,
                                 const Character* character);
    // The slot renderer of `character` that `image` is named after, or null.
    static Parts* SlotOf(const engine::Image& image, const Character* character);

  private:
    // Whether the picker was opened for the skin (else the hair).
    bool isSkin = true;
};
