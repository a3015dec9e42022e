#pragma once

#include <vector>

#include "app/Popup.h"
#include "character/IColorPicker.h"
#include "data/BackgroundType.h"
#include "data/PartType.h"
#include "engine/core/Color.h"
#include "engine/core/Vec2.h"

class Background;
class Character;
class ColorSliders;
class Entity;
class Parts;
class UIButton;

namespace engine {
class Image;
class LayoutBinder;
class Node;
class Text;
}  // namespace engine

// The free colour picker: hue, saturation and value sliders and a palette for the skin colour
// or the main hair colour of the editing character, or for the colour of the last letter or
// text box of the background being edited. Its preview works on copies of the pictures;
// nothing changes before yes.
//
// Layout fields (node names): "colorSliders" (ColorSliders), "skin", "hair", "palette" (nodes;
// the palette's children are its buttons, in order), "alphabet", "textBox" (images),
// "noButton", "yesButton" (UIButtons). Every image under "hair" is named after the slot it
// previews ("HairBack", "HairFront"); the texts under "textBox" show the box's text.
class UniColorPicker : public Popup<UniColorPicker>, public IColorPicker {
  public:
    const char* TypeName() const override { return "UniColorPicker"; }

    ColorSliders* colorSliders = nullptr;
    // The four previews; exactly one is shown while the picker is open.
    engine::Node* skin = nullptr;
    engine::Node* hair = nullptr;
    engine::Image* alphabet = nullptr;
    engine::Image* textBox = nullptr;
    // Parent of the palette buttons.
    engine::Node* palette = nullptr;
    UIButton* noButton = nullptr;
    UIButton* yesButton = nullptr;
    // The colour the sliders stand for.
    engine::Color selectedColor{1, 1, 1, 1};
    // Every image under `skin` and under `hair`.
    std::vector<engine::Image*> skinImages;
    std::vector<engine::Image*> hairImages;
    // Every text under `textBox`.
    std::vector<engine::Text*> textBoxTexts;
    // Largest size of the letter and text-box previews; the picture keeps its proportions.
    static constexpr float EntityPreviewMaxWidth = 340;
    static constexpr float EntityPreviewMaxHeight = 400;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Wires the sliders, the answer buttons and the palette buttons; collects the previews.
    void InitializeSelf() override;

    using Popup<UniColorPicker>::Open;
    // Opens for the skin (PartType::Skin) or, for any other part type, the main hair colour,
    // with the sliders at the editing character's colour.
    void Open(PartType type);
    // Opens for the last letter (BackgroundType::Alphabet) or, for any other type, the last
    // text box of the background shown, with the sliders at its own colour (white when there
    // is none).
    void Open(BackgroundType type);
    // Palette button `index`: the sliders take that preset.
    void OnClickPalettePreset(size_t index);
    // Applies the colour to the editing character, or to the letter or text box (the editing
    // background becomes dirty, a studio is stored at once), then closes.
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
    // The background whose letters and text boxes are recoloured: the editing background
    // while it is shown, else the studio's; null without either.
    static Background* ShownBackground();
    // Size of a preview of a picture of `native` size: as large as fits the preview's largest
    // size, never larger than the picture.
    static engine::Vec2 FitPreviewSize(engine::Vec2 native);

  private:
    // What the picker was opened for.
    enum class Preview { Skin, Hair, Alphabet, TextBox };

    // Shows the one preview `shown`.
    void ShowPreview(Preview shown);
    // The letter or text box the picker was opened for, or null.
    Entity* TargetEntity() const;

    Preview preview = Preview::Skin;
};
