/*
 * Checks the conversion between an RGB colour and three 0..100 sliders, through a ColorSliders
 * component built from a JSON layout held in the code. A test puts a colour in with SetColor or
 * moves a slider, then reads back the slider values, labels, background tint and the colour the
 * picker was told. The fixture starts each test from an empty world and hands the picker to
 * Initialize before anything is changed, as reports arrive through it. The edge values of HSV2RGB
 * are tested by calling it directly, without a fixture.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "character/ColorSliders.h"
#include "character/IColorPicker.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Image.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/widgets/Slider.h"

namespace {

// Remembers the last colour the sliders reported.
class RecordingPicker : public IColorPicker {
  public:
    void Refresh(const engine::Color& selectedColor) override { last = selectedColor; }
    // Alpha starts at 0 while ExpectNear demands exactly 1, so a report that never arrived fails
    // even where black is expected.
    engine::Color last{0, 0, 0, 0};
};

// One 0..100 whole-number slider node named `name`.
nlohmann::json SliderNode(const char* name) {
    // The extra pair of braces round the component makes "components" an array of one object;
    // without it the value would be a bare object.
    return {
        {"name", name},
        {"components", {{{"type", "Slider"}, {"min", 0}, {"max", 100}, {"wholeNumbers", true}}}}};
}

// One label node named `name`.
nlohmann::json TextNode(const char* name) {
    return {{"name", name}, {"components", {{{"type", "Text"}, {"text", ""}}}}};
}

class ColorSlidersTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        engine::World::Reset();
        // The values of the ColorSliders component are names of the child nodes below, so renaming
        // a child means changing its entry here too.
        const nlohmann::json layout = {
            {"name", "ColorSliders"},
            {"components",
             {{{"type", "ColorSliders"},
               {"saturationBackground", "SaturationBackground"},
               {"hueSlider", "HueSlider"},
               {"saturationSlider", "SaturationSlider"},
               {"valueSlider", "ValueSlider"},
               {"hueText", "HueText"},
               {"saturationText", "SaturationText"},
               {"valueText", "ValueText"}}}},
            {"children",
             {SliderNode("HueSlider"),
              SliderNode("SaturationSlider"),
              SliderNode("ValueSlider"),
              TextNode("HueText"),
              TextNode("SaturationText"),
              TextNode("ValueText"),
              {{"name", "SaturationBackground"},
               {"components", {{{"type", "Image"}, {"atlas", "UI"}, {"sprite", "white"}}}}}}}};
        engine::Node* root = engine::LayoutLoader::Instantiate(layout, nullptr, "ColorSliders");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs with a
        // null `sliders`.
        ASSERT_NE(root, nullptr);
        sliders = root->GetComponent<ColorSliders>();
        ASSERT_NE(sliders, nullptr);
        ASSERT_NE(sliders->hueSlider, nullptr);
        ASSERT_NE(sliders->valueText, nullptr);
        sliders->Initialize(&picker);
    }
    void TearDown() override { engine::World::Reset(); }

    ColorSliders* sliders = nullptr;
    // The sliders report to this object after Initialize, so it has to outlive them; TearDown
    // empties the world before the fixture's members are destroyed.
    RecordingPicker picker;
};

void ExpectNear(const engine::Color& actual, const engine::Color& expected) {
    EXPECT_NEAR(actual.r, expected.r, 0.001f);
    EXPECT_NEAR(actual.g, expected.g, 0.001f);
    EXPECT_NEAR(actual.b, expected.b, 0.001f);
    EXPECT_EQ(actual.a, 1.0f);
}

// A colour put into the sliders is quantised to whole percents, and the picker is told the
// quantised colour, not the one put in.
TEST_F(ColorSlidersTest, SetColorQuantisesToWholePercents) {
    struct Case {
        const char* name;
        engine::Color input;
        int hue, saturation, value;
        engine::Color reported;
    };
    // Fractions are cut off, not rounded: blue has hue 4/6 = 0.667, which gives 66, and saturation
    // 0.995 gives 99. The reported colour is then rebuilt from the whole percents. For blue, 0.66
    // * 6 = 3.96 leaves green at 1 - 0.96 = 0.04. For the skin preset, hue 0.09 and saturation
    // 0.11 give green 1 - 0.11 * (1 - 0.54) = 0.9494.
    const Case cases[] = {
        {"skin preset", {1.00f, 0.95f, 0.89f, 1}, 9, 11, 100, {1.00f, 0.9494f, 0.89f, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}, 0, 0, 50, {0.5f, 0.5f, 0.5f, 1}},
        {"pure red", {1, 0, 0, 1}, 0, 100, 100, {1, 0, 0, 1}},
        {"black", {0, 0, 0, 1}, 0, 0, 0, {0, 0, 0, 1}},
        {"blue", {0, 0, 1, 1}, 66, 100, 100, {0, 0.04f, 1, 1}},
        // What the sliders made of a preset comes back as the same values, though its
        // saturation converts to 0.3999999.
        {"applied preset", ColorSliders::HSV2RGB({0.11f, 0.40f, 0.77f, 1}), 11, 40, 77,
         ColorSliders::HSV2RGB({0.11f, 0.40f, 0.77f, 1})},
        {"half a percent short", {1, 0.005f, 0.005f, 1}, 0, 99, 100, {1, 0.01f, 0.01f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sliders->SetColor(c.input);
        EXPECT_EQ(sliders->hueSlider->Value(), c.hue);
        EXPECT_EQ(sliders->saturationSlider->Value(), c.saturation);
        EXPECT_EQ(sliders->valueSlider->Value(), c.value);
        EXPECT_EQ(sliders->valueText->GetText(), std::to_string(c.value));
        ExpectNear(picker.last, c.reported);
    }
}

// A slider moved by the user updates its label, reports the new colour and tints the
// saturation background with the pure hue.
TEST_F(ColorSlidersTest, SliderChangeReportsAndShowsPureHue) {
    // Grey sets the sliders to 0, 0 and 50. Saturation has to be raised as well, because at 0 the
    // hue would not show in the reported colour.
    sliders->SetColor({0.5f, 0.5f, 0.5f, 1});
    sliders->saturationSlider->SetValue(100);
    sliders->hueSlider->SetValue(50);
    EXPECT_EQ(sliders->hueText->GetText(), "50");
    // Hue 0.5 at full saturation is cyan, and value 50 halves it to 0.5. The background ignores
    // that value and shows cyan at full strength.
    ExpectNear(picker.last, {0, 0.5f, 0.5f, 1});
    ExpectNear(sliders->saturationBackground->GetColor(), {0, 1, 1, 1});
}

// The conversion's edge values: hue 1 wraps to red, hues outside 0..1 give white.
TEST(ColorSlidersConversionTest, HsvToRgbEdges) {
    struct Case {
        const char* name;
        engine::Color hsv;
        engine::Color rgb;
    };
    // The cases outside the range use value 0.5, so the expected white cannot come from the value
    // itself.
    const Case cases[] = {
        {"hue 100 is red", {1, 1, 1, 1}, {1, 0, 0, 1}},
        {"hue 0 is red", {0, 1, 1, 1}, {1, 0, 0, 1}},
        {"no saturation is grey", {0.7f, 0, 0.25f, 1}, {0.25f, 0.25f, 0.25f, 1}},
        {"hue above 1 is white", {1.5f, 1, 0.5f, 1}, {1, 1, 1, 1}},
        {"negative hue is white", {-0.1f, 1, 0.5f, 1}, {1, 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectNear(ColorSliders::HSV2RGB(c.hsv), c.rgb);
    }
}

}  // namespace
