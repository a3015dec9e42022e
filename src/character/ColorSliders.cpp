/*
 * Couples three percent sliders to a colour picker by converting between RGB and HSV. Configure
 * finds the widgets and Initialize then hooks up the sliders, so it has to run second. A change
 * notified by a slider and a colour put in by SetColor both end in Refresh, which reads the
 * sliders back through GetColor. The slider positions are the only colour kept here, so the picker
 * receives what they stand for and not the exact colour passed in.
 */
#include "character/ColorSliders.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "character/IColorPicker.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/widgets/Slider.h"

MIMBREL_REGISTER_COMPONENT(ColorSliders)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(ColorSliders, "",
                      {{"saturationBackground", Node, true},
                       {"hueSlider", Node, true},
                       {"saturationSlider", Node, true},
                       {"valueSlider", Node, true},
                       {"hueText", Node, true},
                       {"saturationText", Node, true},
                       {"valueText", Node, true}})

void ColorSliders::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    saturationBackground = binder.Find<engine::Image>(fields, "saturationBackground");
    hueSlider = binder.Find<engine::Slider>(fields, "hueSlider");
    saturationSlider = binder.Find<engine::Slider>(fields, "saturationSlider");
    valueSlider = binder.Find<engine::Slider>(fields, "valueSlider");
    hueText = binder.Find<engine::Text>(fields, "hueText");
    saturationText = binder.Find<engine::Text>(fields, "saturationText");
    valueText = binder.Find<engine::Text>(fields, "valueText");
}

void ColorSliders::Initialize(IColorPicker* picker) {
    colorPicker = picker;
    for (auto [slider, text] :
         {std::pair{hueSlider, hueText}, std::pair{saturationSlider, saturationText},
          std::pair{valueSlider, valueText}}) {
        // A slider the layout lacks is skipped here and counts as 0 in GetColor. Each call adds
        // listeners, so a second call would make every change refresh twice.
        if (!slider) continue;
        // Init-captures: clang 14 cannot capture structured bindings.
        slider->onValueChanged.AddListener(
            [this, s = slider, t = text](float) { OnSliderValueChanged(s, t); });
    }
}

void ColorSliders::SetColor(const engine::Color& rgb) {
    const engine::Color hsv = RGB2HSV(rgb);
    // Rounding down, with room for the float error of a colour the sliders made themselves, so
    // that opening a picker on a colour it applied shows the same values again.
    auto percent = [](float unit) { return std::floor(unit * 100 + QuantisationTolerance); };
    // With the tolerance 28.9999 becomes 29, while 28.6 still becomes 28.
    const float values[] = {percent(hsv.r), percent(hsv.g), percent(hsv.b)};
    engine::Slider* sliders[] = {hueSlider, saturationSlider, valueSlider};
    engine::Text* texts[] = {hueText, saturationText, valueText};
    for (int i = 0; i < 3; ++i) {
        if (!sliders[i]) continue;
        // Set silently: a notification would run Refresh while the later sliders still hold the
        // old colour. The single Refresh after the loop sees all three new values.
        sliders[i]->SetValueWithoutNotify(values[i]);
        if (texts[i]) texts[i]->SetText(std::to_string(static_cast<int>(sliders[i]->Value())));
    }
    Refresh();
}

engine::Color ColorSliders::GetColor() const {
    auto value = [](const engine::Slider* slider) { return slider ? slider->Value() / 100 : 0.0f; };
    return {value(hueSlider), value(saturationSlider), value(valueSlider), 1};
}

void ColorSliders::Refresh() {
    const engine::Color hsv = GetColor();
    if (colorPicker) colorPicker->Refresh(HSV2RGB(hsv));
    // Full saturation and value leave only the hue, so this tint ignores the other two sliders.
    if (saturationBackground) saturationBackground->SetColor(HSV2RGB({hsv.r, 1, 1, 1}));
}

void ColorSliders::OnSliderValueChanged(const engine::Slider* slider, engine::Text* text) {
    if (text && slider) text->SetText(std::to_string(static_cast<int>(slider->Value())));
    Refresh();
}

engine::Color ColorSliders::HSV2RGB(const engine::Color& hsv) {
    const float h = hsv.r, s = hsv.g, v = hsv.b;
    if (s == 0) return {v, v, v, 1};
    // Hue 1 is the same red as hue 0; without the wrap, a hue slider at 100 would give sector 6
    // and fall to the white default.
    const float h6 = h == 1 ? 0 : h * 6;
    const float i = std::floor(h6);
    const float f = h6 - i;
    const float p = v * (1 - s);
    const float q = v * (1 - s * f);
    const float t = v * (1 - s * (1 - f));
    // The sector picks which channel holds v, which holds the lowest value p, and which lies
    // between, falling (q) or rising (t). Hue 0.25 with s = v = 1 gives h6 = 1.5, sector 1, f =
    // 0.5 and q = 0.5, so the result is (0.5, 1, 0).
    switch (static_cast<int>(i)) {
        case 0:
            return {v, t, p, 1};
        case 1:
            return {q, v, p, 1};
        case 2:
            return {p, v, t, 1};
        case 3:
            return {p, q, v, 1};
        case 4:
            return {t, p, v, 1};
        case 5:
            return {v, p, q, 1};
        default:
            return {1, 1, 1, 1};
    }
}

engine::Color ColorSliders::RGB2HSV(const engine::Color& rgb) {
    const float max = std::max({rgb.r, rgb.g, rgb.b});
    const float min = std::min({rgb.r, rgb.g, rgb.b});
    const float diff = max - min;
    const float s = max != 0 ? diff / max : 0;
    // Greys and black leave here with hue 0, which also keeps the divisions by diff below from
    // dividing by zero.
    if (s == 0) return {0, 0, max, 1};
    float h;
    if (rgb.r == max)
        h = (rgb.g - rgb.b) / diff;
    else if (rgb.g == max)
        h = (rgb.b - rgb.r) / diff + 2;
    else
        h = (rgb.r - rgb.g) / diff + 4;
    h *= 60;
    // Reds leaning to blue come out negative: (1, 0, 0.5) gives -0.5, then -30 degrees, which
    // wraps to 330 and returns as about 0.917.
    if (h < 0) h += 360;
    return {h / 360, s, max, 1};
}
