#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Component.h"

class IColorPicker;

namespace engine {
class Image;
class LayoutBinder;
class Slider;
class Text;
}  // namespace engine

// Hue, saturation and value sliders (0 to 100 in whole numbers) with their labels, shared by the
// colour pickers. A colour put into them is quantised to whole percents; every change tells the
// owning picker the colour the sliders stand for, and the saturation slider's background shows
// the pure hue.
//
// Layout fields (node names): "saturationBackground" (image), "hueSlider", "saturationSlider",
// "valueSlider" (sliders), "hueText", "saturationText", "valueText" (labels).
class ColorSliders : public engine::Component {
  public:
    const char* TypeName() const override { return "ColorSliders"; }

    // Image behind the saturation slider, tinted with the pure hue.
    engine::Image* saturationBackground = nullptr;
    engine::Slider* hueSlider = nullptr;
    engine::Slider* saturationSlider = nullptr;
    engine::Slider* valueSlider = nullptr;
    // Labels showing the slider values.
    engine::Text* hueText = nullptr;
    engine::Text* saturationText = nullptr;
    engine::Text* valueText = nullptr;
    // The owning picker, told of every change.
    IColorPicker* colorPicker = nullptr;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;

    // Remembers the picker; a change of any slider updates its label and refreshes.
    void Initialize(IColorPicker* picker);
    // Share of a percent by which a converted value may fall short of a whole percent and still
    // count as it (float error of a conversion there and back).
    static constexpr float QuantisationTolerance = 0.001f;
    // Sets the sliders to the whole percents of `rgb`'s hue, saturation and value, then
    // refreshes.
    void SetColor(const engine::Color& rgb);
    // The slider values / 100 as (h, s, v) with alpha 1.
    engine::Color GetColor() const;
    // Tells the picker the colour of the slider values and tints the saturation background.
    void Refresh();
    // `slider` changed: `text` shows its value, then Refresh.
    void OnSliderValueChanged(const engine::Slider* slider, engine::Text* text);

    // Hue, saturation and value (in r, g, b, each 0 to 1) to an opaque colour.
    static engine::Color HSV2RGB(const engine::Color& hsv);
    // A colour to hue, saturation and value (in r, g, b, each 0 to 1), alpha 1.
    static engine::Color RGB2HSV(const engine::Color& rgb);
};
