#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Canvas.h"
#include "engine/render/FontCache.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

class TextTest : public ::testing::Test {
  protected:
    void SetUp() override {
        World::Reset();
        Text::SetFontPathProvider(nullptr);
        Node* canvas = Node::Create("Canvas");
        canvas->AddComponent<Canvas>()->PlaceOnScreen();
        node = Node::Create("T", canvas);
        node->Rect().SetSizeDelta({300, 100});
        text = node->AddComponent<Text>();
        text->SetFontSize(30);
    }
    void TearDown() override {
        Text::SetFontPathProvider(nullptr);
        Text::SetFallbackFontsProvider(nullptr);
        World::Reset();
    }
    Node* node = nullptr;
    Text* text = nullptr;
};

TEST_F(TextTest, PreferredSizeFollowsTextWrapAndSpacing) {
    text->SetText("Hello");
    const float one = text->PreferredWidth();
    EXPECT_GT(one, 30);
    text->SetText("Hello Hello");
    EXPECT_GT(text->PreferredWidth(), one * 1.8f);
    const float oneLine = text->PreferredHeight();
    // A text wider than the rectangle wraps onto more lines.
    text->SetText("Hello Hello Hello Hello Hello Hello Hello");
    // The preferred width is that of the unwrapped text, so it may exceed the 300 of the
    // rectangle, while the preferred height counts the wrapped lines.
    EXPECT_GT(text->PreferredWidth(), 300);
    EXPECT_GE(text->PreferredHeight(), oneLine * 2.5f);
    text->SetWrap(false);
    EXPECT_FLOAT_EQ(text->PreferredHeight(), oneLine);
    text->SetLineSpacing(2);
    EXPECT_NEAR(text->PreferredHeight(), oneLine * 2, 1);
    // Tags take no room; a size tag makes its run larger.
    text->SetText("<b>Hello</b>");
    text->SetLineSpacing(1);
    // Bold glyphs may differ in width from regular ones, hence the 20 % tolerance.
    EXPECT_NEAR(text->PreferredWidth(), one, one * 0.2f);
    text->SetText("<size=60>Hello</size>");
    // Size 60 is twice the component's 30, so the run comes out about twice as wide as the first
    // measurement.
    EXPECT_GT(text->PreferredWidth(), one * 1.8f);
    EXPECT_EQ(text->PlainText(), "Hello");
    // Forced line breaks, also Windows ones, make lines of their own.
    text->SetText("Hello\r\nHello\nHello");
    EXPECT_NEAR(text->PreferredWidth(), one, 1);
    EXPECT_NEAR(text->PreferredHeight(), oneLine * 3, 2);
}

TEST_F(TextTest, FontChangesRenderAgain) {
    text->SetText("Hello");
    RenderContext context(nullptr, RenderContext::ViewTransform({0, 0, 1920, 1080}, {1920, 1080}));
    text->Draw(context);
    // Five letters give only four vertices: the whole text is drawn as one quad.
    ASSERT_EQ(context.PendingVertices().size(), 4u);
    const float sansWidth = text->PreferredWidth();
    int asked = 0;
    Text::SetFontPathProvider([&](bool bold) {
        ++asked;
        return std::string(bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf"
                                : "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
    });
    EXPECT_NE(text->PreferredWidth(), sansWidth);
    // Measuring has already asked the new provider, so the count is taken here to show that
    // drawing asks again.
    const int before = asked;
    text->Draw(context);
    EXPECT_GT(asked, before);
    // A missing font file is logged once and draws nothing.
    Log::Clear();
    Text::SetFontPathProvider([](bool) { return std::string("/nonexistent/font.ttf"); });
    // The first context still holds the quad from before, so the check for no vertices needs a new
    // one.
    RenderContext empty(nullptr, RenderContext::ViewTransform({0, 0, 1920, 1080}, {1920, 1080}));
    text->Draw(empty);
    text->SetText("Other");
    text->Draw(empty);
    EXPECT_TRUE(empty.PendingVertices().empty());
    EXPECT_EQ(Log::Count("Font '/nonexistent/font.ttf' could not be opened"), 1);
}

// The horizontal extent in screen pixels of the quads drawn, one per line.
std::vector<std::pair<float, float>> QuadSpans(Text& text) {
    RenderContext context(nullptr, RenderContext::ViewTransform({0, 0, 1920, 1080}, {1920, 1080}));
    text.Draw(context);
    std::vector<std::pair<float, float>> spans;
    const auto& v = context.PendingVertices();
    for (size_t i = 0; i + 3 < v.size(); i += 4)
        spans.emplace_back(std::min(v[i].position.x, v[i + 2].position.x),
                           std::max(v[i].position.x, v[i + 2].position.x));
    return spans;
}

TEST_F(TextTest, TypedTextDrawsTheStartOfTheWholeLinesPicture) {
    const std::string whole = "Hello <b>big</b> world, hello again";
    // The first text it shows is typed: its picture's size comes from the whole line.
    text->SetTypedText("He", whole);
    ASSERT_EQ(QuadSpans(*text).size(), 1u);
    EXPECT_GT(QuadSpans(*text)[0].second - QuadSpans(*text)[0].first, 10);
    text->SetText(whole);
    const auto full = QuadSpans(*text);
    ASSERT_EQ(full.size(), 1u);
    struct Case {
        const char* shown;
        size_t quads;
        bool partial;
    };
    for (const Case& c : {Case{"Hel", 1, true}, Case{"Hello <b>b</b>", 1, true},
                          Case{"Hello <b>big</b> world, hello again", 2, false}}) {
        SCOPED_TRACE(c.shown);
        text->SetTypedText(c.shown, whole);
        EXPECT_EQ(text->GetText(), c.shown);
        const auto spans = QuadSpans(*text);
        ASSERT_EQ(spans.size(), c.quads == 2 ? 2u : 1u);
        EXPECT_NEAR(spans[0].first, full[0].first, 1);
        if (c.partial) EXPECT_LT(spans[0].second, full[0].second - 10);
    }
}

// The width on screen of what `text` draws (its one quad).
float DrawnWidth(Text& text) {
    RenderContext context(nullptr, RenderContext::ViewTransform({0, 0, 1920, 1080}, {1920, 1080}));
    text.Draw(context);
    float low = 1e9f, high = -1e9f;
    for (const SDL_Vertex& v : context.PendingVertices()) {
        low = std::min(low, v.position.x);
        high = std::max(high, v.position.x);
    }
    return high > low ? high - low : 0;
}

TEST_F(TextTest, AnUnwrappedTextTooWideForItsRectangleEndsInAnEllipsis) {
    text->SetWrap(false);
    text->SetEllipsis(true);
    // Short enough: drawn whole.
    text->SetText("Memo");
    EXPECT_NEAR(DrawnWidth(*text), text->PreferredWidth(), 2);
    // Too long, in any script: cut in whole characters with the mark, within the rectangle.
    for (const char* wide :
         {"Character_123456789 with a long name", "가나다라마바사아자차카타파하가나다",
          "Очень длинное имя персонажа для списка", "<b>Bold</b> and a long tail of words"}) {
        text->SetText(wide);
        const float drawn = DrawnWidth(*text);
        EXPECT_LE(drawn, 300.5f) << wide;
        EXPECT_GT(drawn, 200) << wide << ": the cut keeps as much as fits";
        text->SetEllipsis(false);
        EXPECT_GT(DrawnWidth(*text), 300) << wide << ": without the mark the text runs on";
        text->SetEllipsis(true);
    }
    // A narrower rectangle cuts again.
    node->Rect().SetSizeDelta({120, 100});
    EXPECT_LE(DrawnWidth(*text), 120.5f);
}

TEST_F(TextTest, GlyphsTheFontLacksComeFromTheFallbackFonts) {
    const std::string latin = "/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf";
    const std::string hangul = "/usr/share/fonts/truetype/nanum/NanumSquareRoundR.ttf";
    const std::string cyrillic = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf";
    auto widthIn = [&](const std::string& font, std::vector<std::string> fallbacks,
                       const std::string& shown) {
        Text::SetFontPathProvider([font](bool) { return font; });
        Text::SetFallbackFontsProvider([fallbacks](bool) { return fallbacks; });
        text->SetText(shown);
        return text->PreferredWidth();
    };
    struct Case {
        const char* shown;
        std::vector<std::string> fallbacks;
        // The font the glyphs must come from: the first fallback that has them.
        const std::string* from;
    };
    // A word in another script measures as in the font it comes from, not in the label's font
    // (which would draw boxes).
    const Case cases[] = {
        {"소연소연", {hangul, cyrillic}, &hangul},
        {"소연소연", {cyrillic, hangul}, &hangul},
        {"ЖЖЖЖЖЖ", {cyrillic, hangul}, &cyrillic},
        {"ЖЖЖЖЖЖ", {hangul, cyrillic}, &hangul},
    };
    for (const Case& c : cases) {
        const float own = widthIn(*c.from, {}, c.shown);
        EXPECT_NEAR(widthIn(latin, c.fallbacks, c.shown), own, 1) << c.shown;
        EXPECT_GT(std::abs(widthIn(latin, {}, c.shown) - own), 2) << c.shown << ": boxes";
    }
    // Mixed text: each piece in its own font, so the whole is the sum of the pieces.
    const float mixed = widthIn(latin, {hangul, cyrillic}, "Mina소연");
    EXPECT_NEAR(mixed, widthIn(latin, {}, "Mina") + widthIn(hangul, {}, "소연"), 2);
    Text::SetFallbackFontsProvider(nullptr);
}

}  // namespace
