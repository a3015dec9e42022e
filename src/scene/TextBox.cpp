/*
 * Keeps the text field of a placed entity in step with the entity's colour, mirroring, saved
 * record and undo history. Save reads the field's current text, while committedText holds the text
 * of the last load, restore or finished edit; when an edit ends, a difference between the two
 * becomes one history step. Awake has to run first, because it finds the field.
 */
#include "scene/TextBox.h"

#include <cmath>

#include "app/MainScene.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "engine/widgets/InputField.h"
#include "scene/Background.h"
#include "scene/MainCanvas.h"
#include "scene/ManipulationSetting.h"

MIMBREL_REGISTER_COMPONENT(TextBox)

void TextBox::Awake() {
    Entity::Awake();
    inputField = GetNode()->GetComponent<engine::InputField>();
    if (engine::InputField* field = inputField.Get()) {
        committedText = field->GetText();
        engine::WeakHandle<TextBox> self(this);
        // The listener holds a weak handle, so an edit that ends after the box is gone does
        // nothing.
        field->onEndEdit.AddListener([self](const std::string& text) {
            if (TextBox* box = self.Get()) box->OnEndEdit(text);
        });
    }
}

void TextBox::Initialize(int32_t id, const engine::Color& color) {
    Entity::Initialize(id, color);
    SetProperTextColor(color);
}

void TextBox::ChangeColor(const engine::Color& color) {
    Entity::ChangeColor(color);
    SetProperTextColor(color);
}

SaveDataEntity TextBox::Save() const {
    SaveDataEntity record = Entity::Save();
    if (engine::InputField* field = inputField.Get()) record.text = field->GetText();
    return record;
}

void TextBox::Load(const SaveDataEntity& saveData) {
    Entity::Load(saveData);
    if (engine::InputField* field = inputField.Get()) field->SetTextWithoutNotify(saveData.text);
    committedText = saveData.text;
    if (saveData.scaleX < 0) OnReversed();
}

void TextBox::Restore(const SaveDataEntity& saveData) {
    Entity::Restore(saveData);
    if (engine::InputField* field = inputField.Get()) field->SetTextWithoutNotify(saveData.text);
    committedText = saveData.text;
}

// Each call toggles: a child scale of (1, 1) becomes (-1, 1), and a second call brings it back.
void TextBox::OnReversed() {
    for (const auto& child : GetNode()->Children()) {
        const engine::Vec2 scale = child->Rect().LocalScale();
        child->Rect().SetLocalScale({-scale.x, scale.y});
    }
}

float TextBox::Brightness(const engine::Color& c) {
    // Pure red gives sqrt(0.299), about 0.55, which is below the threshold and gets white text;
    // pure green gives about 0.77 and gets black.
    return std::sqrt(0.299f * c.r * c.r + 0.587f * c.g * c.g + 0.114f * c.b * c.b);
}

engine::Color TextBox::ProperTextColor(const engine::Color& backgroundColor) {
    return Brightness(backgroundColor) < TextColorBrightnessThreshold ? engine::Color{1, 1, 1, 1}
                                                                      : engine::Color{0, 0, 0, 1};
}

void TextBox::SetProperTextColor(const engine::Color& backgroundColor) {
    const engine::Color textColor = ProperTextColor(backgroundColor);
    for (engine::Text* text : GetNode()->GetComponentsInChildren<engine::Text>(true))
        text->SetColor(textColor);
}

void TextBox::OnEndEdit(const std::string& text) {
    if (!MainScene::HasInstance()) return;
    if (text != committedText) {
        // Save reads the field as it stands now, so the committed text is put in to make this the
        // record from before the edit.
        SaveDataEntity before = Save();
        before.text = committedText;
        committedText = text;
        ManipulationSetting::RecordChange(this, before);
    }
    MainScene* mainScene = MainScene::Instance();
    engine::Node* editing = mainScene->editingBackground.Get();
    if (editing && editing->ActiveInHierarchy()) {
        if (Background* background = editing->GetComponent<Background>())
            background->OnEntityModified();
        // A shown editing background takes the change, so the studio is not saved here.
        return;
    }
    if (engine::Node* studio = mainScene->mainCanvas.Get())
        if (MainCanvas* canvas = studio->GetComponent<MainCanvas>()) canvas->SaveEntities();
}
