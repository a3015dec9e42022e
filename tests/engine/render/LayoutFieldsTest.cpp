/*
 * Loads layouts from JSON text and checks that field values reach the UI components, or that a bad
 * value leaves a log line behind. The path is the same throughout: LayoutLoader::InstantiateText
 * builds the node tree, the test finds a node by name, takes its component and reads the getters.
 * World, AtlasRegistry and Log are static state shared between tests, so a test clears what it
 * relies on before loading. The name passed as the last argument matters too, because the expected
 * messages start with it.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/AtlasRegistry.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/CanvasScaler.h"
#include "engine/render/Image.h"
#include "engine/render/RawImage.h"
#include "engine/render/RectMask2D.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "support/RenderTestSupport.h"

using namespace engine;

namespace {

TEST(LayoutFieldsTest, DrawingComponentsReadTheirFields) {
    // The reset comes first as well as last: a failed ASSERT returns from the test at once and so
    // skips the cleanup at its end.
    World::Reset();
    AtlasRegistry::Clear();
    Log::Clear();
    auto atlas = std::make_shared<SpriteAtlas>("UI");
    // The sprite takes its name from the texture, and that name is what the layout's "sprite"
    // field has to match.
    atlas->Add(Sprite::FromTexture(rendertest::Solid(8, 8, {1, 1, 1, 1}, "btn_primary")));
    // The atlas is registered before the layout is loaded, so a sprite it lacks can be reported as
    // missing. The next test covers the opposite order.
    AtlasRegistry::Register(atlas);
    const char* layout = R"({"name": "Root", "components": [
        {"type": "Canvas", "sortingOrder": 10},
        {"type": "CanvasScaler", "reference": [1280, 720], "match": 1}],
      "children": [
        {"name": "Button", "components": [{"type": "Image", "atlas": "UI", "sprite": "btn_primary",
          "color": "#FF000080", "imageType": "sliced", "border": [24, 20, 24, 20], "fillAmount": 0.5,
          "fillMethod": "radial360", "preserveAspect": true, "raycastTarget": false, "alphaHit": 0.1}]},
        {"name": "Missing", "components": [{"type": "Image", "atlas": "UI", "sprite": "nope"}]},
        {"name": "Label", "components": [{"type": "Text", "text": "Hello", "key": "Text/Title",
          "fontSize": 40, "color": "#3B2F3A", "align": "middle-center", "wrap": false, "bold": true,
          "lineSpacing": 1.5, "richText": false, "overflow": "truncate"}]},
        {"name": "Scroll", "components": [{"type": "RectMask2D"},
          {"type": "CanvasGroup", "alpha": 0.5, "interactable": false, "blocksRaycasts": false}]},
        {"name": "Photo", "components": [{"type": "RawImage", "uvRect": [0, 0.5, 1, 0.5]}]}]})";
    // The null second argument means that no parent node is given. "Popup.json" serves as a label
    // for messages, since the layout itself comes from the string above.
    Node* root = LayoutLoader::InstantiateText(layout, nullptr, "Popup.json");
    ASSERT_TRUE(root);
    auto* canvas = root->GetComponent<Canvas>();
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->SortingOrder(), 10);
    auto* scaler = root->GetComponent<CanvasScaler>();
    ASSERT_TRUE(scaler);
    EXPECT_EQ(scaler->ReferenceResolution(), (Vec2{1280, 720}));
    EXPECT_FLOAT_EQ(scaler->MatchWidthOrHeight(), 1);

    auto* button = root->Find("Button")->GetComponent<Image>();
    ASSERT_TRUE(button);
    EXPECT_EQ(button->SpriteName(), "btn_primary");
    // The last two hex digits are the alpha: 0x80 is 128, and 128 / 255 is about 0.502. The result
    // is therefore close to one half but not equal to it.
    EXPECT_NEAR(button->GetColor().a, 128 / 255.0f, 1e-4);
    EXPECT_EQ(button->GetType(), Image::Type::Sliced);
    // Four numbers in the layout map to the Vec4 in the order they are written.
    EXPECT_EQ(button->Border(), (Vec4{24, 20, 24, 20}));
    EXPECT_FLOAT_EQ(button->FillAmount(), 0.5f);
    EXPECT_EQ(button->GetFillMethod(), Image::FillMethod::Radial360);
    EXPECT_TRUE(button->PreserveAspect());
    EXPECT_FALSE(button->RaycastTarget());
    EXPECT_FLOAT_EQ(button->AlphaHitTestMinimumThreshold(), 0.1f);

    auto* missing = root->Find("Missing")->GetComponent<Image>();
    ASSERT_TRUE(missing);
    // The sprite is asked for twice so that the count below can show that repeated lookups do not
    // repeat the message.
    EXPECT_FALSE(missing->GetSprite());
    EXPECT_FALSE(missing->GetSprite());
    EXPECT_EQ(Log::Count("Popup.json: sprite 'nope' of atlas 'UI' is missing"), 1);

    auto* text = root->Find("Label")->GetComponent<Text>();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->GetText(), "Hello");
    EXPECT_EQ(text->Key(), "Text/Title");
    EXPECT_EQ(text->FontSize(), 40);
    EXPECT_EQ(text->GetAlignment(), Text::Alignment::MiddleCenter);
    EXPECT_FALSE(text->Wrap());
    EXPECT_TRUE(text->Bold());
    EXPECT_FLOAT_EQ(text->LineSpacing(), 1.5f);
    EXPECT_FALSE(text->RichText());
    EXPECT_EQ(text->GetVerticalOverflow(), Text::VerticalOverflow::Truncate);

    Node* scroll = root->Find("Scroll");
    EXPECT_TRUE(scroll->GetComponent<RectMask2D>());
    auto* group = scroll->GetComponent<CanvasGroup>();
    ASSERT_TRUE(group);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.5f);
    EXPECT_FALSE(group->Interactable());
    EXPECT_FALSE(group->BlocksRaycasts());

    auto* photo = root->Find("Photo")->GetComponent<RawImage>();
    ASSERT_TRUE(photo);
    // The array order is x, y, width, height, so this selects half of the texture's height at full
    // width.
    EXPECT_EQ(photo->UvRect(), (engine::Rect{0, 0.5f, 1, 0.5f}));
    World::Reset();
    AtlasRegistry::Clear();
}

TEST(LayoutFieldsTest, SpritesWaitForAnAtlasThatArrivesLater) {
    World::Reset();
    AtlasRegistry::Clear();
    Log::Clear();
    const char* layout = R"({"name": "Root", "components": [{"type": "Canvas"}], "children": [
        {"name": "Body", "components": [{"type": "Image", "atlas": "Parts", "sprite": "body"}]},
        {"name": "Gone", "components": [{"type": "Image", "atlas": "Parts", "sprite": "gone"}]},
        {"name": "Lost", "components": [{"type": "Image", "atlas": "Nowhere", "sprite": "x"}]}]})";
    // No atlas is registered at this point. The load has to succeed anyway and keep the sprite
    // names for later.
    Node* root = LayoutLoader::InstantiateText(layout, nullptr, "Main");
    ASSERT_TRUE(root);
    // Nothing is missing yet: the catalogue has not opened the packages.
    EXPECT_EQ(Log::Count("Main:"), 0);
    auto* body = root->Find("Body")->GetComponent<Image>();
    // The name comes from the layout, so it can be read before there is a sprite behind it.
    EXPECT_EQ(body->SpriteName(), "body");
    auto atlas = std::make_shared<SpriteAtlas>("Parts");
    atlas->Add(Sprite::FromTexture(rendertest::Solid(4, 4, {1, 1, 1, 1}, "body")));
    // Registering the atlas has to be enough for the existing image to find its sprite, without
    // loading the layout again.
    AtlasRegistry::Register(atlas);
    ASSERT_TRUE(body->GetSprite());
    EXPECT_EQ(body->GetSprite()->Name(), "body");
    auto* gone = root->Find("Gone")->GetComponent<Image>();
    // The atlas is known by now but holds just "body", so this is a missing sprite rather than a
    // missing atlas. The message also names the node, which tells apart images that ask for the
    // same sprite.
    EXPECT_FALSE(gone->GetSprite());
    EXPECT_FALSE(gone->GetSprite());
    EXPECT_EQ(Log::Count("Main: sprite 'gone' of atlas 'Parts' is missing on node 'Gone'"), 1);
    // An atlas that never comes is reported once, when the image is first drawn.
    Vec4 uv;
    auto* lost = root->Find("Lost")->GetComponent<Image>();
    // Two calls stand for two draws of the same image. A null result means there is nothing to
    // draw, so uv is not read afterwards.
    EXPECT_EQ(lost->PrepareSource(uv), nullptr);
    EXPECT_EQ(lost->PrepareSource(uv), nullptr);
    EXPECT_EQ(Log::Count("Main: atlas 'Nowhere' for sprite 'x' is not available"), 1);
    World::Reset();
    AtlasRegistry::Clear();
}

TEST(LayoutFieldsTest, BadValuesAreLoggedAndSkipped) {
    // No image in this layout names an atlas, so the registry plays no part here.
    World::Reset();
    Log::Clear();
    // The two number arrays fail in different ways: border has two entries instead of four, while
    // uvRect has four entries of which the first is a string. Both have to end in the same "should
    // be four numbers" message.
    const char* layout = R"({"name": "Root", "components": [{"type": "Canvas"}], "children": [
        {"name": "A", "components": [{"type": "Image", "imageType": "wobbly", "border": [1, 2],
                                      "fillMethod": "spiral"}]},
        {"name": "B", "components": [{"type": "Text", "align": "sideways", "overflow": "spill"}]},
        {"name": "C", "components": [{"type": "RawImage", "uvRect": ["a", 0, 1, 1]}]}]})";
    Node* root = LayoutLoader::InstantiateText(layout, nullptr, "Bad.json");
    // Bad fields must not fail the load: the tree is still built, and the checks below depend on
    // that.
    ASSERT_TRUE(root);
    EXPECT_TRUE(Log::Contains("Bad.json: unknown imageType 'wobbly'"));
    // Messages about number arrays carry the node path and the component field, while those about
    // unknown names give the layout and the rejected word.
    EXPECT_TRUE(Log::Contains("Bad.json: Root/A: Image.border: should be four numbers"));
    EXPECT_TRUE(Log::Contains("Bad.json: unknown fillMethod 'spiral'"));
    EXPECT_TRUE(Log::Contains("Bad.json: unknown text alignment 'sideways'"));
    EXPECT_TRUE(Log::Contains("Bad.json: unknown text overflow 'spill'"));
    EXPECT_TRUE(Log::Contains("Bad.json: Root/C: RawImage.uvRect: should be four numbers"));
    // A rejected imageType leaves the image as Simple instead of removing the component.
    EXPECT_EQ(root->Find("A")->GetComponent<Image>()->GetType(), Image::Type::Simple);
    World::Reset();
}

}  // namespace
