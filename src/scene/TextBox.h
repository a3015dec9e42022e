#pragma once

#include <string>

#include "scene/Entity.h"

namespace engine {
class InputField;
}

// A placed text box: an entity whose picture holds a text field. The text is drawn white on
// dark boxes and black on light ones, and reads normally in a mirrored box.
class TextBox : public Entity {
  public:
    // Boxes darker than this brightness get white text, the others black.
    static constexpr float TextColorBrightnessThreshold = 0.6275f;

    const char* TypeName() const override { return "TextBox"; }

    // The entity's wake, then the text field and its end of editing.
    void Awake() override;
    void Initialize(int32_t typeId, const engine::Color& color) override;
    void ChangeColor(const engine::Color& color) override;
    // The entity record plus the text.
    SaveDataEntity Save() const override;
    // The entity's load, the text, and the text turned back in a mirrored box.
    void Load(const SaveDataEntity& saveData) override;
    // Turns every direct child over horizontally, so the text of a mirrored box reads normally.
    void OnReversed() override;
    // The entity's restore, then the record's text.
    void Restore(const SaveDataEntity& saveData) override;

    // Colours every text inside the box for a box of colour `backgroundColor`.
    void SetProperTextColor(const engine::Color& backgroundColor);
    // Brightness of a colour as the text colour rule weighs it.
    static float Brightness(const engine::Color& color);
    // The text colour for a box of colour `backgroundColor`: white on dark, black on light.
    static engine::Color ProperTextColor(const engine::Color& backgroundColor);
    // Editing ended: a changed text is one step of the history; the editing background is marked
    // changed, or the studio is stored.
    void OnEndEdit(const std::string& text);

    // The text field on the same node, or null.
    engine::InputField* InputField() const { return inputField.Get(); }

  private:
    engine::WeakHandle<engine::InputField> inputField;
    // The text as the last load, restore or end of editing left it.
    std::string committedText;
};
