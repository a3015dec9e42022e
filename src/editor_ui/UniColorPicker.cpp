/*
 * Lets the user pick one colour for skin, hair, a letter or a text box. Each Open sets `preview`
 * first, then fills the matching picture and starts the sliders from the target's present colour.
 * Refresh keeps the current colour in selectedColor and paints the preview alone; the character or
 * background changes only in OnClickYes. `preview` is the state that ties these together, since it
 * decides what is painted, which entity is the target and what the colour is applied to.
 */
#include "editor_ui/UniColorPicker.h"

#include <algorithm>

#include "app/MainScene.h"
#include "character/Character.h"
#include "character/CharacterColorStep.h"
#include "character/ColorPreset.h"
#include "character/ColorSliders.h"
#include "character/Parts.h"
#include "engine/core/Log.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "engine/widgets/InputField.h"
#include "platform/UIButton.h"
#include "scene/Background.h"
#include "scene/Entity.h"
#include "scene/MainCanvas.h"
#include "scene/ManipulationSetting.h"
#include "scene/TextBox.h"

MIMBREL_REGISTER_COMPONENT(UniColorPicker)

namespace {

// The main scene's editing character, or null.
Character* EditingCharacter() {
    MainScene* mainScene = MainScene::Instance();
    return mainScene ? mainScene->editingCharacter.Get() : nullptr;
}

// The part type spelled `name`, or false.
bool PartTypeNamed(const std::string& name, PartType& out) {
    // The position of the name becomes the enum value, so PartTypeNames must keep the order of
    // PartType: a name at index 2 gives the part type of value 2. `out` is left unset when the
    // name is unknown.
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
                       {"alphabet", Node, true},
                       {"textBox", Node, true},
                       {"noButton", Node, true},
                       {"yesButton", Node, true}})

void UniColorPicker::Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) {
    colorSliders = binder.Find<ColorSliders>(fields, "colorSliders");
    skin = binder.FindNode(fields, "skin");
    hair = binder.FindNode(fields, "hair");
    palette = binder.FindNode(fields, "palette");
    alphabet = binder.Find<engine::Image>(fields, "alphabet");
    textBox = binder.Find<engine::Image>(fields, "textBox");
    noButton = binder.Find<UIButton>(fields, "noButton");
    yesButton = binder.Find<UIButton>(fields, "yesButton");
}

void UniColorPicker::InitializeSelf() {
    if (colorSliders) colorSliders->Initialize(this);
    if (noButton) noButton->onPointerClick = [this] { OnClickNo(); };
    if (yesButton) yesButton->onPointerClick = [this] { OnClickYes(); };
    if (skin) skinImages = skin->GetComponentsInChildren<engine::Image>(true);
    if (hair) hairImages = hair->GetComponentsInChildren<engine::Image>(true);
    if (textBox) textBoxTexts = textBox->GetNode()->GetComponentsInChildren<engine::Text>(true);
    // The rest of the method concerns the palette alone; setup added below this line would be
    // skipped in a layout without one.
    if (!palette) return;
    const auto& buttons = palette->Children();
    if (buttons.size() > ColorPreset::UniColorPalette.size())
        engine::Log::WarningF(
            "UniColorPicker: {} palette buttons for {} presets; the rest do nothing",
            buttons.size(), ColorPreset::UniColorPalette.size());
    // Buttons and presets are paired by child order, and the shorter of the two ends the loop. A
    // child without an image or button still uses up its index.
    for (size_t i = 0; i < buttons.size() && i < ColorPreset::UniColorPalette.size(); ++i) {
        if (engine::Image* swatch = buttons[i]->GetComponent<engine::Image>())
            swatch->SetColor(ColorPreset::UniColorPalette[i]);
        if (UIButton* button = buttons[i]->GetComponent<UIButton>())
            button->onPointerClick = [this, i] { OnClickPalettePreset(i); };
    }
}

void UniColorPicker::ShowPreview(Preview shown) {
    preview = shown;
    if (skin) skin->SetActive(shown == Preview::Skin);
    if (hair) hair->SetActive(shown == Preview::Hair);
    if (alphabet) alphabet->GetNode()->SetActive(shown == Preview::Alphabet);
    if (textBox) textBox->GetNode()->SetActive(shown == Preview::TextBox);
}

// Every part type but skin is treated as hair. The preview is chosen before the sliders are set,
// so a Refresh that follows paints the right pictures.
void UniColorPicker::Open(PartType type) {
    Open();
    Character* character = EditingCharacter();
    const bool isSkin = type == PartType::Skin;
    ShowPreview(isSkin ? Preview::Skin : Preview::Hair);
    if (!isSkin) FillHairPreviews(hairImages, character);
    // White stands in when there is no character. Hair starts from its main colour, even if it has
    // a second one.
    const engine::Color start = !character ? engine::Color{1, 1, 1, 1}
                                : isSkin   ? character->BodyColor
                                           : character->HairMainColor;
    if (colorSliders) colorSliders->SetColor(start);
}

// Every type but Alphabet is treated as a text box. ShowPreview must come before TargetEntity,
// which reads `preview` to choose the entity.
void UniColorPicker::Open(BackgroundType type) {
    Open();
    ShowPreview(type == BackgroundType::Alphabet ? Preview::Alphabet : Preview::TextBox);
    Entity* entity = TargetEntity();
    engine::Image* shown = preview == Preview::Alphabet ? alphabet : textBox;
    // With no target the picture is hidden again, but `preview` keeps its value and the sliders
    // start from white.
    if (!entity) {
        if (shown) shown->GetNode()->SetActive(false);
        if (colorSliders) colorSliders->SetColor({1, 1, 1, 1});
        return;
    }
    if (shown) {
        std::shared_ptr<engine::Sprite> sprite = entity->SelectedSprite();
        shown->SetSprite(sprite);
        if (sprite)
            shown->Rect().SetSizeDelta(FitPreviewSize(sprite->SourceSize() / sprite->PixelScale()));
    }
    if (preview == Preview::TextBox) {
        // The preview repeats the text typed into the box; a target that is not a TextBox or has
        // no input field gives an empty text.
        const TextBox* box = dynamic_cast<const TextBox*>(entity);
        const engine::InputField* field = box ? box->InputField() : nullptr;
        for (engine::Text* text : textBoxTexts) text->SetText(field ? field->GetText() : "");
    }
    if (colorSliders) colorSliders->SetColor(entity->OriginalColor());
}

// A background open in the editor comes before the studio's own, so the picker works on the one in
// view.
Background* UniColorPicker::ShownBackground() {
    if (!MainScene::HasInstance()) return nullptr;
    if (engine::Node* editing = MainScene::Instance()->editingBackground.Get();
        editing && editing->ActiveInHierarchy())
        return editing->GetComponent<Background>();
    MainCanvas* studio = MainCanvas::Studio();
    return studio ? studio->background.Get() : nullptr;
}

// The target is the entity the background remembers as last coloured for that kind; skin and hair
// have none.
Entity* UniColorPicker::TargetEntity() const {
    const Background* background = ShownBackground();
    if (!background) return nullptr;
    if (preview == Preview::Alphabet) return background->LastColorChangedAlphabet.Get();
    if (preview == Preview::TextBox) return background->LastColorChangedTextBox.Get();
    return nullptr;
}

// Shrinks to fit while keeping proportions, and never enlarges because the factor stops at 1. If
// the limits were 200 by 100, a picture of 400 by 100 would get the factor 0.5 and become 200 by
// 50. A size of zero or less takes the whole preview area, which also avoids a division by zero.
engine::Vec2 UniColorPicker::FitPreviewSize(engine::Vec2 native) {
    if (native.x <= 0 || native.y <= 0) return {EntityPreviewMaxWidth, EntityPreviewMaxHeight};
    const float scale =
        std::min({EntityPreviewMaxWidth / native.x, EntityPreviewMaxHeight / native.y, 1.0f});
    return native * scale;
}

Parts* UniColorPicker::SlotOf(const engine::Image& image, const Character* character) {
    PartType slot;
    // The image's node must bear the name of a part type. `slot` has a value only after a
    // successful match, so the lookup depends on the tests before the question mark.
    return character && PartTypeNamed(image.GetNode()->Name(), slot) ? character->GetPartItem(slot)
                                                                     : nullptr;
}

void UniColorPicker::FillHairPreviews(const std::vector<engine::Image*>& hairImages,
                                      const Character* character) {
    // Pictures of parts that are missing, inactive or without a sprite are hidden, so the preview
    // shows just the hair worn.
    for (engine::Image* image : hairImages) {
        const Parts* parts = SlotOf(*image, character);
        std::shared_ptr<engine::Sprite> sprite =
            parts && parts->GetNode()->ActiveSelf() ? parts->SpriteImage() : nullptr;
        image->GetNode()->SetActive(sprite != nullptr);
        image->SetSprite(sprite);
        // Each picture gets a material of its own, which Refresh needs: it puts the hair colour
        // into the material, not into the image.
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
    if (preview == Preview::Skin || preview == Preview::Hair) {
        if (Character* character = EditingCharacter()) {
            // The change is made inside the callback so that Record surrounds it. The lambda reads
            // members and locals by reference, so it must run before this call returns.
            CharacterColorStep::Record(*character, [&] {
                if (preview == Preview::Skin)
                    character->ChangeBodyColor(selectedColor);
                else
                    character->ChangeHairColor(selectedColor);
            });
        }
    } else if (Background* background = ShownBackground()) {
        // The target and its saved state are taken before the colour changes; read afterwards,
        // `before` would already hold the new colour and the step would have nothing to go back
        // to.
        const Entity* target = preview == Preview::Alphabet
                                   ? background->LastColorChangedAlphabet.Get()
                                   : background->LastColorChangedTextBox.Get();
        const SaveDataEntity before = target ? target->Save() : SaveDataEntity{};
        if (preview == Preview::Alphabet)
            background->ChangeAlphabetColor(selectedColor);
        else
            background->ChangeTextBoxColor(selectedColor);
        // Without a target the colour change is still asked for, but no step is recorded.
        if (target) ManipulationSetting::RecordChange(target, before);
        // In the studio every change is stored at once.
        if (MainCanvas* studio = MainCanvas::Studio();
            studio && studio->background.Get() == background)
            studio->SaveEntities();
    }
    // The picker closes even when there was nothing to apply the colour to.
    Close();
}

// Nothing needs restoring, since Refresh has touched only the preview and selectedColor.
void UniColorPicker::OnClickNo() {
    Close();
}

void UniColorPicker::Refresh(const engine::Color& color) {
    selectedColor = color;
    switch (preview) {
        case Preview::Skin:
            for (engine::Image* image : skinImages) image->SetColor(color);
            return;
        case Preview::Alphabet:
            if (alphabet) alphabet->SetColor(color);
            return;
        case Preview::TextBox: {
            if (textBox) textBox->SetColor(color);
            // The text colour is derived from the box colour, so the preview's writing changes
            // along with its box.
            const engine::Color textColor = TextBox::ProperTextColor(color);
            for (engine::Text* text : textBoxTexts) text->SetColor(textColor);
            return;
        }
        case Preview::Hair:
            break;
    }
    // Hair is coloured through its material: the image tint stays white so that it does not mix
    // in, and both colour properties get the same value, which makes the hair a single colour.
    for (engine::Image* image : hairImages) {
        image->SetColor({1, 1, 1, 1});
        if (engine::Material* material = image->GetMaterial()) {
            material->SetColor(Parts::Color1Property, color);
            material->SetColor(Parts::Color2Property, color);
        }
    }
}
