/*
 * Lets the user pick one colour for the editing character's skin or hair and applies it only on
 * yes. InitializeSelf wires the controls once; Open then selects the preview group and hands the
 * sliders the current colour. Palette presses go to the sliders as well, and Refresh is where a
 * colour reaches both the preview and selectedColor, the value OnClickYes applies. The isSkin flag
 * set by Open steers Refresh and OnClickYes alike.
 */
#include "editor_ui/UniColorPicker.h"

#include <algorithm>

#include "app/MainScene.h"
#include "character/Character.h"
#include "character/ColorPreset.h"
#include "character/ColorSliders.h"
#include "character/Parts.h"
#include "engine/core/Log.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/scene/Node.h"
#include "platform/UIButton.h"

MIMBREL_REGISTER_COMPONENT(UniColorPicker)

namespace {

// The main scene's editing character, or null.
Character* EditingCharacter() {
    MainScene* mainScene = MainScene::Instance();
    return mainScene ? mainScene->editingCharacter.Get() : nullptr;
}

// The part type spelled `name`, or false.
bool PartTypeNamed(const std::string& name, PartType& out) {
    // The position in PartTypeNames is cast straight to the enum, so the names must stand in the
    // order of the enum's values. An unknown name leaves `out` untouched.
    const auto found = std::find(PartTypeNames.begin(), PartTypeNames.end(), name);
    if (found == PartTypeNames.end()) return false;
    out = static_cast<PartType>(found - PartTypeNames.begin());
    return true;
}

}  // namespace

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(UniColorPicker, "",
                      {{"colorSliders", Node, true},
                       {"skin", Node, true},
                       {"hair", Node, true},
                       {"palette", Node, true},
                       {"noButton", Node, true},
                       {"yesButton", Node, true}})

void UniColorPicker::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    colorSliders = binder.Find<ColorSliders>(fields, "colorSliders");
    skin = binder.FindNode(fields, "skin");
    hair = binder.FindNode(fields, "hair");
    palette = binder.FindNode(fields, "palette");
    noButton = binder.Find<UIButton>(fields, "noButton");
    yesButton = binder.Find<UIButton>(fields, "yesButton");
}

void UniColorPicker::InitializeSelf() {
    if (colorSliders) colorSliders->Initialize(this);
    if (noButton) noButton->onPointerClick = [this] { OnClickNo(); };
    if (yesButton) yesButton->onPointerClick = [this] { OnClickYes(); };
    // The images are collected once and kept as plain pointers, so one added under either group
    // later gets no preview colour.
    if (skin) skinImages = skin->GetComponentsInChildren<engine::Image>(true);
    if (hair) hairImages = hair->GetComponentsInChildren<engine::Image>(true);
    if (!palette) return;
    const auto& buttons = palette->Children();
    if (buttons.size() > ColorPreset::UniColorPalette.size())
        engine::Log::WarningF(
            "UniColorPicker: {} palette buttons for {} presets; the rest do nothing",
            buttons.size(), ColorPreset::UniColorPalette.size());
    // Stops at the shorter list: with 12 buttons and 10 presets, buttons 0 to 9 are wired.
    for (size_t i = 0; i < buttons.size() && i < ColorPreset::UniColorPalette.size(); ++i) {
        if (engine::Image* swatch = buttons[i]->GetComponent<engine::Image>())
            swatch->SetColor(ColorPreset::UniColorPalette[i]);
        // The index is captured by value; a reference would dangle once the loop has ended.
        if (UIButton* button = buttons[i]->GetComponent<UIButton>())
            button->onPointerClick = [this, i] { OnClickPalettePreset(i); };
    }
}

void UniColorPicker::Open(PartType type) {
    Open();
    Character* character = EditingCharacter();
    // Set before the sliders receive their colour, because Refresh uses the flag to choose which
    // images to tint.
    isSkin = type == PartType::Skin;
    if (skin) skin->SetActive(isSkin);
    if (hair) hair->SetActive(!isSkin);
    // Comes before the colour is set: filling gives the images new materials, and a colour written
    // to the old ones would be lost.
    if (!isSkin) FillHairPreviews(hairImages, character);
    // White stands in when there is no editing character to take a colour from.
    const engine::Color start = !character ? engine::Color{1, 1, 1, 1}
                                : isSkin   ? character->BodyColor
                                           : character->HairMainColor;
    if (colorSliders) colorSliders->SetColor(start);
}

Parts* UniColorPicker::SlotOf(const engine::Image& image, const Character* character) {
    PartType slot;
    // `slot` has no value until PartTypeNamed succeeds; the order of the && keeps GetPartItem from
    // being called with it unset.
    return character && PartTypeNamed(image.GetNode()->Name(), slot) ? character->GetPartItem(slot)
                                                                     : nullptr;
}

void UniColorPicker::FillHairPreviews(const std::vector<engine::Image*>& hairImages,
                                      const Character* character) {
    for (engine::Image* image : hairImages) {
        const Parts* parts = SlotOf(*image, character);
        // No character, an unknown image name, an inactive slot node and a slot without a sprite
        // all end as a null sprite, which hides the image.
        std::shared_ptr<engine::Sprite> sprite =
            parts && parts->GetNode()->ActiveSelf() ? parts->SpriteImage() : nullptr;
        image->GetNode()->SetActive(sprite != nullptr);
        image->SetSprite(sprite);
        // Each image owns a fresh material, so the colours Refresh writes stay in the preview and
        // do not touch the character.
        if (sprite)
            image->SetMaterial(
                std::make_unique<engine::Material>(engine::Material::ColorVariation));
    }
}

void UniColorPicker::OnClickPalettePreset(size_t index) {
    if (colorSliders && index < ColorPreset::UniColorPalette.size())
        colorSliders->SetColor(ColorPreset::UniColorPalette[index]);
}

void UniColorPicker::OnClickYes() {
    // The character is looked up at the press, not remembered from Open; when there is none, yes
    // merely closes the picker.
    if (Character* character = EditingCharacter()) {
        if (isSkin)
            character->ChangeBodyColor(selectedColor);
        else
            character->ChangeHairColor(selectedColor);
    }
    Close();
}

void UniColorPicker::OnClickNo() {
    Close();
}

void UniColorPicker::Refresh(const engine::Color& color) {
    selectedColor = color;
    if (isSkin) {
        // Skin images have no separate colour properties to fill here; the image tint alone
        // carries the colour.
        for (engine::Image* image : skinImages) image->SetColor(color);
        return;
    }
    for (engine::Image* image : hairImages) {
        // The tint goes back to white so that the colour comes from the material alone. Both
        // colour properties get the same value, which gives the hair preview a single colour.
        image->SetColor({1, 1, 1, 1});
        if (engine::Material* material = image->GetMaterial()) {
            material->SetColor(Parts::Color1Property, color);
            material->SetColor(Parts::Color2Property, color);
        }
    }
}
