#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Alignment.h"
#include "engine/core/Vec2.h"
#include "engine/render/Graphic.h"
#include "engine/render/TextLayout.h"

namespace engine {

class Texture;

// A text label drawn with SDL_ttf: size, colour, alignment in the rectangle, wrapping, vertical
// overflow, line spacing, bold, and the rich-text tags <color=#hex>, <size=N>, <b> and <i>. The
// rendered picture is cached and redrawn only when an input changes or the fonts change.
class Text : public Graphic {
  public:
    // Where lines sit in the rectangle.
    using Alignment = engine::Alignment;
    // What happens to lines below the rectangle.
    enum class VerticalOverflow { Overflow, Truncate };

    Text();
    ~Text() override;
    const char* TypeName() const override { return "Text"; }
    // Gives the shown text in scene dumps.
    void Describe(nlohmann::json& out) const override { out["text"] = text; }

    // The label's settings; a change renders the text again when it is next drawn.
    const std::string& GetText() const { return text; }
    void SetText(const std::string& t);
    int FontSize() const { return fontSize; }
    void SetFontSize(int s);
    Alignment GetAlignment() const { return alignment; }
    void SetAlignment(Alignment a);
    bool Wrap() const { return wrap; }
    void SetWrap(bool w);
    VerticalOverflow GetVerticalOverflow() const { return verticalOverflow; }
    void SetVerticalOverflow(VerticalOverflow o);
    float LineSpacing() const { return lineSpacing; }
    void SetLineSpacing(float s);
    bool Bold() const { return bold; }
    void SetBold(bool b);
    bool RichText() const { return richText; }
    void SetRichText(bool r);
    // An unwrapped text wider than its rectangle ends in "…" where it is cut (drawn without its
    // rich-text tags then), instead of running past the rectangle.
    bool Ellipsis() const { return ellipsis; }
    void SetEllipsis(bool e);
    // A colour change renders again only when colour tags are in the text (else it tints).
    void SetColor(const Color& c) override;
    // Shows `shown`, the start of `whole` being typed out (its tags closed), drawn from the
    // picture of `whole`: only the picture's characters that `shown` holds are drawn, so a
    // typing step renders nothing new and keeps every word where the whole line puts it.
    // GetText() returns `shown`. When `shown`'s characters are not the start of `whole`'s, it
    // is drawn as any text.
    void SetTypedText(const std::string& shown, const std::string& whole);
    // The entries of the texts' shared picture cache (pictures in use and ones not yet swept).
    static size_t CachedPictureCount();
    // The localisation key the layout gave (read by the localised-text component).
    const std::string& Key() const { return key; }
    // The text with rich-text tags removed.
    std::string PlainText() const;

    // Width of the text on one line per paragraph, in layout units.
    float PreferredWidth();
    // Height of the text wrapped at the rectangle's width (unwrapped when wrap is off).
    float PreferredHeight();
    // The lines the text is shown in: wrapped at the rectangle's width when wrap is on, and
    // without the lines a truncating rectangle cuts off.
    std::vector<std::string> ShownLines();

    // Parses an alignment written "upper-left" .. "lower-right" (also "middle-center").
    static bool ParseAlignment(const std::string& name, Alignment& out);
    // Chooses the font file for regular or bold text (the app follows the language with it).
    static void SetFontPathProvider(std::function<std::string(bool bold)> provider);
    // The font file for regular or bold text now.
    static std::string FontPath(bool bold);
    // Chooses the fonts tried glyph by glyph for what the label's font lacks (other scripts,
    // symbols), in order.
    static void SetFallbackFontsProvider(
        std::function<std::vector<std::string>(bool bold)> provider);
    // Those fonts now (DejaVu Sans without a provider).
    static std::vector<std::string> FallbackFontPaths(bool bold);
    // Makes every text render again with the fonts the provider gives now.
    static void InvalidateAllFonts();

    void Draw(RenderContext& context) override;
    void Configure(const nlohmann::json& fields, LayoutBinder& binder) override;

  private:
    // Renders the picture when an input changed; the picture is in pixels of `pixelScale`.
    void Refresh(float pixelScale);
    float CanvasScale() const;
    // The shown text of an unwrapped label that does not fit `width` pixels: the longest start
    // of its plain text, in whole characters, that fits with "…" after it.
    std::vector<RichText::Run> Shortened(const TextLayout::Style& style, float width) const;
    // The label's fonts, size, boldness and line spacing at `pixelScale` pixels per unit.
    TextLayout::Style BaseStyle(float pixelScale) const;

    std::string text;
    std::string key;
    int fontSize = 32;
    Alignment alignment = Alignment::UpperLeft;
    bool wrap = true;
    VerticalOverflow verticalOverflow = VerticalOverflow::Overflow;
    float lineSpacing = 1;
    bool bold = false;
    bool richText = true;
    bool ellipsis = false;

    // Draws the part of the picture that the typed text shows.
    void DrawTyped(RenderContext& context, const Vec2& origin, const Color& tint);

    std::shared_ptr<Texture> rendered;
    // A typed text: the whole line the picture is made of ("" when none), where its lines and
    // characters lie, and how many of its characters are shown.
    std::string typedWhole;
    std::vector<TextLayout::LineExtent> typedExtents;
    size_t typedShown = 0;
    // Whether the picture carries its colours (tags) or is white and tinted when drawn.
    bool renderedColoured = false;
    Vec2 renderedSize{};
    uint64_t renderedKey = 0;
    uint64_t renderedFontGeneration = 0;
    // Rectangle size and pixel scale of the last refresh.
    Vec2 refreshedRectSize{};
    float refreshedScale = 0;
    bool dirty = true;
    // Sets a setting and marks the picture for rendering again when the value changed.
    template <typename T, typename V>
    void Change(T& field, const V& value) {
        if (field == value) return;
        field = value;
        dirty = true;
    }
};

}  // namespace engine
