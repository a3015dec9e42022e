/*
 * Chooses a text's line spacing by the font it is drawn with. Waking finds the text; enabling
 * subscribes to language changes and applies the spacing at once, since the language may have
 * changed while disabled. Each notification then runs the same OnLocalize again.
 */
#include "platform/LocalizedTextLineSpacing.h"

#include <filesystem>

#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "engine/services/Services.h"

MIMBREL_REGISTER_COMPONENT(LocalizedTextLineSpacing)

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(LocalizedTextLineSpacing, "",
                      {{"font", Text}, {"lineSpacing", Number}, {"fallbackLineSpacing", Number}})

void LocalizedTextLineSpacing::Configure(const nlohmann::json& fields, engine::LayoutBinder&) {
    // Each current value is passed as the default, so a field absent from the layout leaves it
    // unchanged.
    font = engine::LayoutBinder::String(fields, "font", font);
    lineSpacing = engine::LayoutBinder::Float(fields, "lineSpacing", lineSpacing);
    fallbackLineSpacing =
        engine::LayoutBinder::Float(fields, "fallbackLineSpacing", fallbackLineSpacing);
}

void LocalizedTextLineSpacing::Awake() {
    text = GetNode()->GetComponent<engine::Text>();
    if (!text)
        engine::Log::WarningF("LocalizedTextLineSpacing on '{}' has no text beside it",
                              GetNode()->Name());
}

void LocalizedTextLineSpacing::OnEnable() {
    engine::WeakHandle<LocalizedTextLineSpacing> self(this);
    languageListener =
        engine::Services::Get().localization.SubscribeLanguageChanged([self](const std::string&) {
            if (LocalizedTextLineSpacing* component = self.Get()) component->OnLocalize();
        });
    OnLocalize();
}

void LocalizedTextLineSpacing::OnDisable() {
    engine::Services::Get().localization.UnsubscribeLanguageChanged(languageListener);
    languageListener = 0;
}

void LocalizedTextLineSpacing::OnLocalize() {
    engine::Text* label = text.Get();
    if (!label) return;
    // The path depends on whether the label is bold. Only the file's stem is compared: a path such
    // as "fonts/NanumSquareRoundR.ttf" gives "NanumSquareRoundR", which must equal the layout's
    // font name exactly, including case.
    const std::string current =
        std::filesystem::path(engine::Text::FontPath(label->Bold())).stem().string();
    label->SetLineSpacing(current == font ? lineSpacing : fallbackLineSpacing);
}
