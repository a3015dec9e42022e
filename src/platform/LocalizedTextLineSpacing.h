#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/WeakHandle.h"

namespace engine {
class Text;
}

// Gives the text beside it the line spacing that suits the font of the current language:
// `lineSpacing` while the text is drawn with `font`, `fallbackLineSpacing` with any other font.
// It switches whenever the language changes.
//
// Layout fields: "font" (a font file name without its folder and extension, such as
// "NanumSquareRoundR"), "lineSpacing", "fallbackLineSpacing".
class LocalizedTextLineSpacing : public engine::Component {
  public:
    const char* TypeName() const override { return "LocalizedTextLineSpacing"; }

    // The font for which lineSpacing applies, and the two spacings.
    std::string font;
    float lineSpacing = 1;
    float fallbackLineSpacing = 1;

    void Configure(const nlohmann::json& fields, engine::LayoutBinder& binder) override;
    // Takes the text beside it.
    void Awake() override;
    // Listens for language changes and applies the spacing for the font in use now.
    void OnEnable() override;
    // Stops listening.
    void OnDisable() override;

    // Applies the spacing that belongs to the text's current font.
    void OnLocalize();

  private:
    engine::WeakHandle<engine::Text> text;
    int languageListener = 0;
};
