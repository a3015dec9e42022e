#include <gtest/gtest.h>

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
    EXPECT_GT(text->PreferredWidth(), 300);
    EXPECT_GE(text->PreferredHeight(), oneLine * 2.5f);
    text->SetWrap(false);
    EXPECT_FLOAT_EQ(text->PreferredHeight(), oneLine);
    text->SetLineSpacing(2);
    EXPECT_NEAR(text->PreferredHeight(), oneLine * 2, 1);
    // Tags take no room; a size tag makes its run larger.
    text->SetText("<b>Hello</b>");
    text->SetLineSpacing(1);
    EXPECT_NEAR(text->PreferredWidth(), one, one * 0.2f);
    text->SetText("<size=60>Hello</size>");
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
    ASSERT_EQ(context.PendingVertices().size(), 4u);
    const float sansWidth = text->PreferredWidth();
    int asked = 0;
    Text::SetFontPathProvider([&](bool bold) {
        ++asked;
        return std::string(bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf"
                                : "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
    });
    EXPECT_NE(text->PreferredWidth(), sansWidth);
    const int before = asked;
    text->Draw(context);
    EXPECT_GT(asked, before);
    // A missing font file is logged once and draws nothing.
    Log::Clear();
    Text::SetFontPathProvider([](bool) { return std::string("/nonexistent/font.ttf"); });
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

}  // namespace
