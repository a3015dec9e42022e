/*
 * Checks how parts are coloured, from single material properties up to baked pixels. A coloured
 * part is drawn with a mask picture that may sit elsewhere on its atlas page or on a page of
 * another size, so the first tests verify the placement vectors that lead from a displayed pixel
 * to its mask texel. The next ones cover the choice of base, mask and sub pictures and the parsing
 * of colour texts. The rest deal with ownership of variations, the gradient hair icon, dimming,
 * the additive colour component and the per-part variation lists, some of which need a world
 * update before they can be read.
 */
#include <gtest/gtest.h>

#include <memory>

#include "CharacterFixture.h"
#include "character/AddColorMaterial.h"
#include "character/ColorVariationManager.h"
#include "character/GradationHairIcon.h"
#include "character/SelectionDimming.h"
#include "data/ColorVariationData.h"
#include "engine/render/MaterialBaker.h"
#include "engine/render/Texture.h"
#include "support/RenderTestSupport.h"

namespace {

using ShadingTest = CharacterFixture;

// A blank page of `w` x `h` pixels.
std::shared_ptr<engine::Texture> Page(int w, int h) {
    // There are four bytes per pixel, and zero bytes mean fully transparent. The cast comes first
    // so that the whole product is computed as size_t.
    return std::make_shared<engine::Texture>("page", w, h,
                                             std::vector<uint8_t>(size_t(w) * h * 4, 0));
}

// A sprite on `page` packed at (x, y) with size (w, h) and the given trim offset.
std::shared_ptr<engine::Sprite> SpriteOn(std::shared_ptr<engine::Texture> page, float x, float y,
                                         float w, float h, engine::Vec2 trim = {0, 0}) {
    // The page is shared, so sprites built from one page count as being on the same texture, which
    // the placement test relies on.
    return std::make_shared<engine::Sprite>("s", std::move(page), engine::Rect{x, y, w, h}, trim,
                                            engine::Vec2{800, 1200});
}

// An image on a node of its own.
engine::Image* NewImage() {
    return engine::Node::Create("Image")->AddComponent<engine::Image>();
}

TEST_F(ShadingTest, MaskPlacementVectors) {
    auto big = Page(2048, 2048), half = Page(1024, 1024), third = Page(700, 900);
    auto shown = SpriteOn(big, 100, 200, 50, 60, {300, 400});
    struct Case {
        const char* what;
        std::shared_ptr<engine::Sprite> mask;
        engine::Vec4 offset;
    };
    // The first two numbers are the mask's position minus its trim, less the same difference for
    // the shown sprite. In the "other trim" row, x is (100 - 290) - (100 - 300) = 10 and y is (200
    // - 410) - (200 - 400) = -10. The last two are the shown page size divided by the mask page
    // size, cut to a whole number: 2048 / 700 = 2.9 and 2048 / 900 = 2.3 both give 2.
    const Case cases[] = {
        {"the shown sprite itself", shown, {0, 0, 1, 1}},
        {"same page, other place", SpriteOn(big, 500, 700, 50, 60, {300, 400}), {400, 500, 1, 1}},
        {"other trim", SpriteOn(big, 100, 200, 50, 60, {290, 410}), {10, -10, 1, 1}},
        {"half-size page", SpriteOn(half, 100, 200, 50, 60, {300, 400}), {0, 0, 2, 2}},
        {"ratio rounds down", SpriteOn(third, 100, 200, 50, 60, {300, 400}), {0, 0, 2, 2}},
    };
    for (const Case& c : cases) {
        engine::Image* image = NewImage();
        // Sprite and material must be in place before the placement call, which compares the mask
        // with the shown sprite and writes its result into the material.
        image->SetSprite(shown);
        image->SetMaterial(std::make_unique<engine::Material>(engine::Material::ColorVariation));
        Parts::SetTextureAtlasOffsetAndRect(*image, *c.mask, "_Color1Tex");
        const engine::Material& m = *image->GetMaterial();
        EXPECT_EQ(m.GetTexture("_Color1Tex"), c.mask->GetTexture()) << c.what;
        EXPECT_EQ(m.GetVector("_Color1TexAtlasOffset"), c.offset) << c.what;
        EXPECT_EQ(m.GetVector("_Color1TexAtlasRect"), c.mask->UvBounds()) << c.what;
    }
}

// The placement the game puts into a material finds the mask texel that lies under each
// displayed pixel when the kernel bakes the picture.
TEST_F(ShadingTest, MaskPlacementLeadsTheKernelToTheMaskTexel) {
    struct Case {
        const char* what;
        std::shared_ptr<engine::Texture> displayPage, maskPage;
        engine::Rect displayRect, maskRect;
        engine::Vec2 displayTrim, maskTrim, sourceSize;
        engine::Vec2 paintedMaskTexel;
        engine::Vec4 offset;
        // The displayed pixels that show the mask texel, from (x0, y0) up to (x1, y1).
        int x0, y0, x1, y1;
    };
    auto page16 = rendertest::Solid(16, 16, {0, 0, 0, 0});
    // Picture point (3, 2) is the displayed sprite's page pixel (1, 1) and the mask's (10, 5).
    // Displayed pixels mapping to mask pixels outside the mask's rectangle stay clear although
    // the page has paint there.
    rendertest::SetPixel(*page16, 12, 7, 204, 204, 204, 255);
    // In the first case the offset is (9, 4), so displayed pixel (1, 1) reads mask texel (10, 5).
    // Pixel (3, 3) reads (12, 7), which is painted but lies just past the mask rectangle, whose x
    // range is 8 to 11, so it must stay clear. In the second case one mask texel spans two
    // displayed pixels each way, so texel (1, 1) covers 2 and 3 on both axes; x1 and y1 are
    // exclusive.
    const Case cases[] = {
        {"trimmed sprites packed apart",
         page16,
         page16,
         {0, 0, 4, 4},
         {8, 4, 4, 4},
         {2, 1},
         {1, 1},
         {10, 10},
         {10, 5},
         {9, 4, 1, 1},
         1,
         1,
         2,
         2},
        {"mask page half the size",
         rendertest::Solid(8, 8, {0, 0, 0, 0}),
         rendertest::Solid(4, 4, {0, 0, 0, 0}),
         {0, 0, 8, 8},
         {0, 0, 4, 4},
         {0, 0},
         {0, 0},
         {8, 8},
         {1, 1},
         {0, 0, 2, 2},
         2,
         2,
         4,
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // In the first case display and mask share a page, but this texel lies outside the
        // displayed rectangle, so the displayed picture itself stays empty.
        rendertest::SetPixel(*c.maskPage, static_cast<int>(c.paintedMaskTexel.x),
                             static_cast<int>(c.paintedMaskTexel.y), 204, 204, 204, 255);
        auto shown = std::make_shared<engine::Sprite>("part_base", c.displayPage, c.displayRect,
                                                      c.displayTrim, c.sourceSize);
        engine::Sprite mask("part", c.maskPage, c.maskRect, c.maskTrim, c.sourceSize);
        engine::Image* image = NewImage();
        image->SetSprite(shown);
        image->SetMaterial(std::make_unique<engine::Material>(engine::Material::ColorVariation));
        Parts::SetTextureAtlasOffsetAndRect(*image, mask, Parts::Color1TexProperty);
        engine::Material& m = *image->GetMaterial();
        EXPECT_EQ(m.GetVector("_Color1TexAtlasOffset"), c.offset);
        m.SetColor("_Color1", {0, 0, 1, 1});
        m.SetFloat("_BaseColor", 1);
        auto baked = engine::MaterialBaker::Bake(*shown, m);
        ASSERT_TRUE(baked);
        for (int y = 0; y < baked->Height(); ++y)
            for (int x = 0; x < baked->Width(); ++x) {
                // The whole baked picture is compared, so colour that leaks outside the expected
                // square fails as well. Inside, the material's blue is expected at full strength
                // although the mask paint is grey.
                const bool inside = x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
                EXPECT_EQ(
                    rendertest::PixelAt(*baked, x, y),
                    (inside ? std::vector<int>{0, 0, 255, 255} : std::vector<int>{0, 0, 0, 0}))
                    << x << "," << y;
            }
    }
}

TEST_F(ShadingTest, PartWithBasePictureShowsItAndMasksWithItsOwnPicture) {
    auto own = AssetLoader::GetPartSprite("acc_053");
    auto base = AssetLoader::GetPartSprite("acc_053_base");
    ASSERT_TRUE(own && base);
    engine::Image* image = NewImage();
    // The image starts with the part's own picture, so finding the base picture afterwards proves
    // that SetVariationColor swapped it.
    image->SetSprite(own);
    Parts::SetVariationColor(*image, "acc_053", 101200053);
    const engine::Material* m = image->GetMaterial();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(image->GetSprite(), base);
    EXPECT_EQ(m->GetFloat("_BaseColor"), 1);
    // With the base on display, the part's own picture takes the role of the first mask.
    EXPECT_EQ(m->GetTexture("_Color1Tex"), own->GetTexture());
    EXPECT_EQ(m->GetVector("_Color1TexAtlasRect"), own->UvBounds());
    EXPECT_FALSE(m->IsSet("_Color2Tex"));
}

TEST_F(ShadingTest, PartWithoutBasePictureMasksWithItselfAndItsSubPicture) {
    auto own = AssetLoader::GetPartSprite("acc_030");
    auto sub = AssetLoader::GetPartSprite("acc_030_sub");
    ASSERT_TRUE(own && sub);
    // These checks pin down the atlas contents the test depends on: a sub picture is present and a
    // base picture is not.
    ASSERT_EQ(AssetLoader::GetPartSprite("acc_030_base"), nullptr);
    engine::Image* image = NewImage();
    image->SetSprite(own);
    // The search starts from row 0 so that variation is not left unset; if no row belongs to the
    // part, the assertion after the loop stops the test.
    const ColorVariationData* variation = ColorVariationData::At(0);
    for (int i = 0; i < ColorVariationData::Size(); ++i)
        if (ColorVariationData::At(i)->PartTypeId == 1200030) {
            variation = ColorVariationData::At(i);
            break;
        }
    ASSERT_EQ(variation->PartTypeId, 1200030);
    Parts::SetVariationColor(*image, "acc_030", variation->ColorVariationId);
    const engine::Material* m = image->GetMaterial();
    EXPECT_EQ(image->GetSprite(), own);
    EXPECT_FALSE(m->IsSet("_BaseColor"));
    // The mask is the shown sprite itself, which gives no offset and a scale of 1.
    EXPECT_EQ(m->GetVector("_Color1TexAtlasOffset"), (engine::Vec4{0, 0, 1, 1}));
    EXPECT_EQ(m->GetTexture("_Color2Tex"), sub->GetTexture());
    EXPECT_EQ(m->GetVector("_Color2TexAtlasRect"), sub->UvBounds());
}

// A variation with three colour texts sets "_Color1" .. "_Color3" only.
TEST_F(ShadingTest, OnlyTheGivenColoursAreSet) {
    const ColorVariationData* v = ColorVariationData::Find(100700030);
    ASSERT_NE(v, nullptr);
    // The later checks make sense only while this row has its last three colours empty, so a
    // change in the table shows up here first.
    ASSERT_TRUE(v->Color4.empty() && v->Color5.empty() && v->Color6.empty());
    engine::Image* image = NewImage();
    image->SetSprite(AssetLoader::GetPartSprite("top_030"));
    Parts::SetVariationColor(*image, "top_030", v->ColorVariationId);
    const engine::Material* m = image->GetMaterial();
    // The table stores colours without the leading "#", which FromHtml is given here.
    EXPECT_EQ(m->GetColor("_Color1"), *engine::Color::FromHtml("#" + v->Color1));
    EXPECT_EQ(m->GetColor("_Color3"), *engine::Color::FromHtml("#" + v->Color3));
    for (const char* unset : {"_Color4", "_Color5", "_Color6"}) EXPECT_FALSE(m->IsSet(unset));

    // Colour id 0 means no variation and removes the material altogether.
    Parts::SetVariationColor(*image, "top_030", 0);
    EXPECT_EQ(image->GetMaterial(), nullptr);
}

TEST_F(ShadingTest, ColourTextParsing) {
    struct Case {
        const char* text;
        bool set;
        engine::Color color;
    };
    // Eight digits end in alpha, so 80 is 128 / 255, about 0.5, and six digits give alpha 1. Three
    // digits are doubled, so F00 equals FF0000. Text that cannot be read, or that brings its own
    // "#", leaves the property unset and does not write a default colour.
    const Case cases[] = {
        {"FF0000", true, {1, 0, 0, 1}},
        {"FF000080", true, {1, 0, 0, 128 / 255.0f}},
        {"F00", true, {1, 0, 0, 1}},
        {"XYZ", false, {}},
        {"", false, {}},
        {"#FF0000", false, {}},
    };
    for (const Case& c : cases) {
        engine::Image* image = NewImage();
        image->SetMaterial(std::make_unique<engine::Material>(engine::Material::ColorVariation));
        Parts::SetVariationColor(*image, "_Color2", std::string(c.text));
        const engine::Material& m = *image->GetMaterial();
        EXPECT_EQ(m.IsSet("_Color2"), c.set) << c.text;
        if (c.set) {
            const engine::Color got = m.GetColor("_Color2");
            EXPECT_NEAR(got.r, c.color.r, 1e-6) << c.text;
            EXPECT_NEAR(got.g, c.color.g, 1e-6) << c.text;
            EXPECT_NEAR(got.a, c.color.a, 1e-6) << c.text;
        }
    }
}

TEST_F(ShadingTest, HasColor) {
    struct Case {
        const char* what;
        int32_t part;
        bool randomBox;
        bool owned;
        bool usable;
    };
    // Random-box variations, shop parts and friendship parts need the variation to be owned, while
    // an ordinary part and a shop package can be used without it.
    const Case cases[] = {
        {"ordinary part, never obtained", 100010, false, false, true},
        {"random-box variation", 100010, true, false, false},
        {"random-box variation owned", 100010, true, true, true},
        {"shop part", 700100, false, false, false},
        {"shop part owned", 700100, false, true, true},
        {"shop package", 500160, false, false, true},
        {"friendship part", 800580, false, false, false},
        {"friendship part owned", 800580, false, true, true},
    };
    for (const Case& c : cases) {
        ColorVariationData variation;
        // The id is made up for the test, for example 700100010 for part 100010, whose table rows
        // end at 600100010.
        variation.ColorVariationId = 700000000 + c.part;
        variation.PartTypeId = c.part;
        variation.IsRandomBox = c.randomBox;
        // The save data is one shared instance, so a variation owned in one case would still be
        // owned in the next without this.
        SaveData::Instance()->VariationColors.Clear();
        if (c.owned) SaveData::Instance()->VariationColors.Add(variation.ColorVariationId);
        EXPECT_EQ(ColorVariationManager::HasColor(variation), c.usable) << c.what;
    }
}

TEST_F(ShadingTest, GradientHairIconGetsTheVerticalExtentOfItsSprite) {
    engine::Image* icon = NewImage();
    // The sprite covers rows 100 to 200 of a page 400 high, hence 0.25 and 0.5 below. Its
    // horizontal position does not enter the result.
    icon->SetSprite(SpriteOn(Page(64, 400), 8, 100, 32, 100));
    GradationHairIcon::Apply(*icon);
    ASSERT_NE(icon->GetMaterial(), nullptr);
    EXPECT_EQ(icon->GetMaterial()->ShaderName(), engine::Material::GradationHairIcon);
    EXPECT_EQ(icon->GetMaterial()->GetVector("_TexAtlasMinMaxV"),
              (engine::Vec4{0.25f, 0.5f, 0, 0}));
}

TEST_F(ShadingTest, SelectionDimmingScalesAndRestoresTheSetColours) {
    engine::Node* root = engine::Node::Create("Entity");
    engine::Image* coloured = engine::Node::Create("A", root)->AddComponent<engine::Image>();
    coloured->SetMaterial(std::make_unique<engine::Material>(engine::Material::ColorVariation));
    const engine::Color c1{1, 0.5f, 0.25f, 1}, c6{0.2f, 0.4f, 0.8f, 0.5f};
    coloured->GetMaterial()->SetColor("_Color1", c1);
    coloured->GetMaterial()->SetColor("_Color6", c6);
    engine::Node* hidden = engine::Node::Create("B", root);
    engine::Image* multiply = hidden->AddComponent<engine::Image>();
    multiply->SetMaterial(std::make_unique<engine::Material>(engine::Material::AddColor));
    // This image differs from the first in two ways, an inactive node and another shader, and
    // dimming is expected to leave its colour alone.
    multiply->GetMaterial()->SetColor("_Color1", c1);
    hidden->SetActive(false);

    SelectionDimming::DimImages(*root);
    const engine::Material& m = *coloured->GetMaterial();
    EXPECT_EQ(m.GetColor("_Color1"), c1 * 0.6f);
    // Alpha is scaled along with the other channels: 0.5 becomes 0.3.
    EXPECT_EQ(m.GetColor("_Color6"), c6 * 0.6f);
    // Dimming must not create properties, or a colour that was never given would start to count as
    // set.
    EXPECT_FALSE(m.IsSet("_Color2"));
    EXPECT_EQ(multiply->GetMaterial()->GetColor("_Color1"), c1);

    // No original colours are passed in, and scaling by 0.6 and back can leave rounding errors, so
    // the comparison below allows a small tolerance.
    SelectionDimming::UndimImages(*root);
    for (const char* name : {"_Color1", "_Color6"}) {
        // Index 6 is the digit at the end of the property name.
        const engine::Color want = name[6] == '1' ? c1 : c6, got = m.GetColor(name);
        EXPECT_NEAR(got.r, want.r, 1e-6);
        EXPECT_NEAR(got.b, want.b, 1e-6);
        EXPECT_NEAR(got.a, want.a, 1e-6);
    }
}

TEST_F(ShadingTest, AddColorMaterialWritesItsColourEveryFrame) {
    engine::Node* node = engine::Node::Create("Glow");
    engine::Image* image = node->AddComponent<engine::Image>();
    // The image is already on the node when this component is added, and the material is expected
    // on it at once, before an update has run.
    auto* add = node->AddComponent<AddColorMaterial>();
    ASSERT_NE(image->GetMaterial(), nullptr);
    EXPECT_EQ(image->GetMaterial()->ShaderName(), engine::Material::AddColor);
    add->color = {0.5f, 0.25f, 0, 1};
    engine::World::Instance().RunUpdate();
    EXPECT_EQ(image->GetMaterial()->GetColor("_AddColor"), add->color);
    // A second colour and a second update show that the value is written again and not just on the
    // first frame.
    add->color = {0, 0, 1, 0.5f};
    engine::World::Instance().RunUpdate();
    EXPECT_EQ(image->GetMaterial()->GetColor("_AddColor"), add->color);
}

TEST_F(ShadingTest, ColorVariationManagerListsVariationsInTableOrder) {
    auto* manager = engine::Node::Create("Main")->AddComponent<ColorVariationManager>();
    engine::World::Instance().RunUpdate();  // Start
    const auto* eye = manager->GetData(100010);
    ASSERT_NE(eye, nullptr);
    // The size is asserted before front and back are used, as both need a list that is not empty.
    ASSERT_EQ(eye->size(), 6u);
    EXPECT_EQ(eye->front()->ColorVariationId, 100100010);
    EXPECT_EQ(eye->back()->ColorVariationId, 600100010);
    // A part without variations gives a null pointer and not an empty list, the same as an unknown
    // id, so callers have to test for null.
    EXPECT_EQ(manager->GetData(400010), nullptr);  // a part without variations
    EXPECT_EQ(manager->GetData(123), nullptr);
}

}  // namespace
