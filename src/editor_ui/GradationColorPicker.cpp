/*
 * Edits two hair colours with one set of sliders and shows the result on preview images before it
 * touches the character. OnOpened loads the character's colours into selectedMainColor and
 * selectedSubColor, a tab click sends one of them to the sliders, and Refresh stores a new slider
 * colour in the selected tab's field and repaints the previews. Yes hands both fields to the
 * character, while no just closes. The flag isSelectedSubColorTab decides which field a new colour
 * goes to, so it has to match the colour last given to the sliders.
 */
#include "editor_ui/GradationColorPicker.h"

#include "app/MainScene.h"
#include "character/Character.h"
#include "character/CharacterColorStep.h"
#include "character/ColorPreset.h"
#include "character/ColorSliders.h"
#include "character/Parts.h"
#include "editor_ui/UniColorPicker.h"
#include "engine/core/Log.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/scene/Node.h"
#include "platform/UIButton.h"

MIMBREL_REGISTER_COMPONENT(GradationColorPicker)

namespace {

// The main scene's editing character, or null.
Character* EditingCharacter() {
    MainScene* mainScene = MainScene::Instance();
    return mainScene ? mainScene->editingCharacter.Get() : nullptr;
}

}  // namespace

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(GradationColorPicker, "",
                      {{"colorSliders", Node, true},
                       {"hair", Node, true},
                       {"mainTabSelected", Node, true},
                       {"subTabSelected", Node, true},
                       {"palette", Node, true},
                       {"mainColorTabButton", Node, true},
                       {"subColorTabButton", Node, true},
                       {"noButton", Node, true},
                       {"yesButton", Node, true}})

void GradationColorPicker::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    colorSliders = binder.Find<ColorSliders>(fields, "colorSliders");
    hair = binder.FindNode(fields, "hair");
    mainTabSelected = binder.FindNode(fields, "mainTabSelected");
    subTabSelected = binder.FindNode(fields, "subTabSelected");
    palette = binder.FindNode(fields, "palette");
    mainColorTabButton = binder.Find<UIButton>(fields, "mainColorTabButton");
    subColorTabButton = binder.Find<UIButton>(fields, "subColorTabButton");
    noButton = binder.Find<UIButton>(fields, "noButton");
    yesButton = binder.Find<UIButton>(fields, "yesButton");
}

void GradationColorPicker::InitializeSelf() {
    // Registers this picker as the sliders' IColorPicker, whose Refresh takes the new colour.
    if (colorSliders) colorSliders->Initialize(this);
    if (mainColorTabButton)
        mainColorTabButton->onPointerClick = [this] { OnSelectedMainColorTab(); };
    if (subColorTabButton) subColorTabButton->onPointerClick = [this] { OnSelectedSubColorTab(); };
    if (noButton) noButton->onPointerClick = [this] { OnClickNo(); };
    if (yesButton) yesButton->onPointerClick = [this] { OnClickYes(); };
    // Collected once; OnOpened and Refresh reuse this list, so images added under the node later
    // are not previewed.
    if (hair) hairImages = hair->GetComponentsInChildren<engine::Image>(true);
    if (!palette) return;
    const auto& buttons = palette->Children();
    const auto& presets = ColorPreset::GradaitionColorPalette;
    if (buttons.size() > presets.size())
        engine::Log::WarningF(
            "GradationColorPicker: {} palette buttons for {} presets; the rest do nothing",
            buttons.size(), presets.size());
    // Buttons and presets are paired by position. With 12 buttons and 10 presets the loop stops
    // after index 9, and buttons 10 and 11 keep their layout colour and get no handler.
    for (size_t i = 0; i < buttons.size() && i < presets.size(); ++i) {
        if (engine::Image* swatch = buttons[i]->GetComponent<engine::Image>())
            swatch->SetColor(presets[i]);
        // The index is captured by value, so a handler keeps its own preset after the loop has
        // moved on.
        if (UIButton* button = buttons[i]->GetComponent<UIButton>())
            button->onPointerClick = [this, i] { OnClickPalettePreset(i); };
    }
}

void GradationColorPicker::OnOpened() {
    Popup<GradationColorPicker>::OnOpened();
    Character* character = EditingCharacter();
    // The previews are filled before the tab is selected below, so that a repaint set off by the
    // sliders finds this character's pictures.
    UniColorPicker::FillHairPreviews(hairImages, character);
    if (hair) hair->SetActive(true);
    // Without an editing character both colours start white, so nothing carries over from an
    // earlier opening.
    selectedMainColor = character ? character->HairMainColor : engine::Color{1, 1, 1, 1};
    selectedSubColor = character ? character->HairSubColor : engine::Color{1, 1, 1, 1};
    OnSelectedMainColorTab();
}

void GradationColorPicker::OnClickPalettePreset(size_t index) {
    // The colour goes through the sliders rather than straight into a field, so their position and
    // the chosen preset stay in step.
    if (colorSliders && index < ColorPreset::GradaitionColorPalette.size())
        colorSliders->SetColor(ColorPreset::GradaitionColorPalette[index]);
}

void GradationColorPicker::OnSelectedMainColorTab() {
    if (mainTabSelected) mainTabSelected->SetActive(true);
    if (subTabSelected) subTabSelected->SetActive(false);
    // Set before SetColor: if the sliders report back while being set, the main colour must not
    // land in selectedSubColor.
    isSelectedSubColorTab = false;
    if (colorSliders) colorSliders->SetColor(selectedMainColor);
}

void GradationColorPicker::OnSelectedSubColorTab() {
    if (mainTabSelected) mainTabSelected->SetActive(false);
    if (subTabSelected) subTabSelected->SetActive(true);
    isSelectedSubColorTab = true;
    // Restores the second colour as it was left, because switching tabs changes neither field.
    if (colorSliders) colorSliders->SetColor(selectedSubColor);
}

void GradationColorPicker::OnClickYes() {
    // The colour change is passed to Record as a callback so that it becomes part of the recorded
    // step. It captures locals by reference and so has to run before Record returns.
    if (Character* character = EditingCharacter())
        CharacterColorStep::Record(
            *character, [&] { character->ChangeHairColor(selectedMainColor, selectedSubColor); });
    Close();
}

void GradationColorPicker::OnClickNo() {
    // Nothing needs undoing: edits went only to this picker's fields and the preview materials,
    // and OnOpened reloads both.
    Close();
}

void GradationColorPicker::Refresh(const engine::Color& color) {
    (isSelectedSubColorTab ? selectedSubColor : selectedMainColor) = color;
    const Character* character = EditingCharacter();
    for (engine::Image* image : hairImages) {
        engine::Material* material = image->GetMaterial();
        if (!material) continue;
        // Only parts that use the second colour show it. With red as main and blue as second, a
        // gradient part gets red and blue, while another part, or an image with no part, gets red
        // for both properties.
        const Parts* parts = UniColorPicker::SlotOf(*image, character);
        material->SetColor(Parts::Color1Property, selectedMainColor);
        material->SetColor(Parts::Color2Property, parts && parts->IsGradaitionColor()
                                                      ? selectedSubColor
                                                      : selectedMainColor);
    }
}
