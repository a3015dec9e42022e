#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/WeakHandle.h"

namespace engine {
class Text;
}

// Shows the phrase of a localisation key in the text beside it, in the current language, and
// shows it again whenever the language or the phrase table changes.
//
// Layout fields: "key" (the phrase key; without it the text's own "key" is used).
class LocalizedText : public engine::Component {
  public:
    const char* TypeName() const override { return "LocalizedText"; }

    // The phrase key shown.
    const std::string& Key() const { return key; }
    // Shows the phrase of another key.
    void SetKey(std::string phraseKey);

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Takes the text beside it.
    void Awake() override;
    // Shows the phrase and listens for language changes.
    void OnEnable() override;
    // Stops listening.
    void OnDisable() override;

    // Shows the phrase of the key in the current language.
    void Refresh();

  private:
    std::string key;
    engine::WeakHandle<engine::Text> text;
    int languageListener = 0;
};
