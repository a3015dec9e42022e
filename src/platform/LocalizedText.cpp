/*
 * Keeps a text label showing the phrase of a key. Waking finds the label and settles the key, and
 * enabling subscribes to language changes; both paths, like a new key, end in Refresh.
 */
#include "platform/LocalizedText.h"

#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "engine/services/Services.h"

MIMBREL_REGISTER_COMPONENT(LocalizedText)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(LocalizedText, "", {{"key", Text}})

void LocalizedText::Configure(const nlohmann::json& fields, engine::LayoutBinder&) {
    key = engine::LayoutBinder::String(fields, "key", key);
}

void LocalizedText::Awake() {
    engine::Text* label = GetNode()->GetComponent<engine::Text>();
    text = label;
    // A key from the layout wins; the label's own key is only the fallback.
    if (!label)
        engine::Log::WarningF("LocalizedText on '{}' has no text beside it", GetNode()->Name());
    else if (key.empty())
        key = label->Key();
}

void LocalizedText::SetKey(std::string phraseKey) {
    key = std::move(phraseKey);
    Refresh();
}

void LocalizedText::OnEnable() {
    // The callback holds a weak handle, so a notification after this component is gone does
    // nothing.
    engine::WeakHandle<LocalizedText> self(this);
    languageListener =
        engine::Services::Get().localization.SubscribeLanguageChanged([self](const std::string&) {
            if (LocalizedText* component = self.Get()) component->Refresh();
        });
    // Catches up with any language change missed while disabled.
    Refresh();
}

void LocalizedText::OnDisable() {
    engine::Services::Get().localization.UnsubscribeLanguageChanged(languageListener);
    languageListener = 0;
}

void LocalizedText::Refresh() {
    engine::Text* label = text.Get();
    // Without a key the label keeps the text it has.
    if (!label || key.empty()) return;
    label->SetText(engine::Services::Get().localization.GetPhrase(key));
}
