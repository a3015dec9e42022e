/*
 * Puts parts on and off a character and checks what becomes visible. Wear goes through the same
 * toggle for each part: it returns whether the part is shown afterwards, so a repeated call undoes
 * the first one. The tests cover slots that hold one part, slots that stack several as child
 * images, and the effects one part has on other layers, such as arms, sleeves and underwear. They
 * also follow the hair and body colours into materials and images, and the dirty flag. State
 * carries over from call to call, so the table-driven tests reset the character where a case must
 * start undressed.
 */
#include <gtest/gtest.h>

#include "CharacterFixture.h"
#include "character/ColorPreset.h"
#include "character/MultiParts.h"
#include "character/SingleParts.h"
#include "data/ColorVariationData.h"
#include "engine/render/Sprite.h"

namespace {

using EquipTest = CharacterFixture;

// Parts of the shipped tables used below.
constexpr int32_t Eye = 100010;            // two of its variations: 100100010, 200100010
constexpr int32_t HairFront = 500140;      // plain hair
constexpr int32_t GradientHair = 500080;   // hair flagged GradationColor
constexpr int32_t SleevedTop = 700010;     // IncludeArms 1, has top_010_arm
constexpr int32_t SleevelessTop = 700060;  // IncludeArms 0
constexpr int32_t ArmsOuter = 800041;      // IncludeArms 2: arm_outer_002
constexpr int32_t PlainOuter = 800030;     // IncludeArms 0
constexpr int32_t Skirt = 900060;          // a bottom
constexpr int32_t AccA = 1200014, AccB = 1200025, AccC = 1200056;
constexpr int32_t MultiplyDeco = 400010;  // IsUseMultiply

TEST_F(EquipTest, ResetFigureShowsOnlyBodyLayersAndUnderwear) {
    for (const char* slot : {"Eye", "Top", "Outer", "Bottom", "HairFront", "Deco", "Accessory"})
        EXPECT_FALSE(Shown(slot)) << slot;
    for (const char* layer : {"Body", "Head", "Arms", "Underwear"}) EXPECT_TRUE(Shown(layer));
    EXPECT_FALSE(Shown("TopArm"));
    EXPECT_FALSE(Shown("OuterArm"));
    EXPECT_EQ(SpriteName(Layer("Body")->GetComponent<engine::Image>()), "body");
    // A reset figure has the first body colour of the preset list, not an unset one.
    EXPECT_EQ(character->BodyColor, ColorPreset::BodyColors[0]);
    EXPECT_EQ(character->HairMainColor, Character::DefaultHairMainColor);
    EXPECT_EQ(character->HairSubColor, Character::DefaultHairSubColor);
    EXPECT_FALSE(character->IsDirty);
    EXPECT_EQ(character->itemParts.size(), 14u);
}

// A second tap in the same colour takes the part off; another colour recolours it.
TEST_F(EquipTest, SingleSlotTogglesOnlyInTheSameColour) {
    struct Step {
        int32_t color;
        bool shown;
    };
    // The steps build on each other, with no reset between them. The fourth changes 100100010 to
    // 200100010 and the part stays on; the fifth repeats 200100010 and takes it off; the last goes
    // from a colour back to 0, which again recolours and does not remove.
    const Step steps[] = {{0, true},         {0, false},         {100100010, true},
                          {200100010, true}, {200100010, false}, {200100010, true},
                          {0, true}};
    for (const Step& step : steps) {
        EXPECT_EQ(Wear(Eye, step.color), step.shown) << "colour " << step.color;
        EXPECT_EQ(Shown("Eye"), step.shown);
        EXPECT_EQ(character->IsEquipItem(PartType::Eye, Eye), step.shown);
        // This also holds for the steps that take the part off: after the fifth one the slot still
        // answers 200100010.
        EXPECT_EQ(character->GetEquipItemColorId(PartType::Eye, Eye), step.color);
    }
    // Taken off, the slot still reports the colour last chosen.
    Wear(Eye, 0);
    // A single slot keeps one colour entry even when it is empty, whereas its list of part ids
    // becomes empty.
    EXPECT_EQ(character->GetPartItem(PartType::Eye)->ColorVariationIds(), std::vector<int32_t>{0});
    EXPECT_TRUE(character->GetPartItem(PartType::Eye)->PartsIds().empty());
    EXPECT_EQ(SlotImage(PartType::Eye)->GetSprite(), nullptr);
}

TEST_F(EquipTest, ColouringAndUncolouringASinglePart) {
    Wear(Eye, 200100010);
    engine::Image* eye = SlotImage(PartType::Eye);
    ASSERT_NE(eye->GetMaterial(), nullptr);
    EXPECT_EQ(eye->GetMaterial()->ShaderName(), engine::Material::ColorVariation);
    EXPECT_EQ(eye->GetMaterial()->GetColor("_Color1"), *engine::Color::FromHtml("#7FA6E0"));
    // Colour 0 differs from the colour worn, so this call recolours the eye and leaves it on; a
    // second 0 would take it off.
    Wear(Eye, 0);
    EXPECT_EQ(eye->GetMaterial(), nullptr);
    EXPECT_EQ(SpriteName(eye), "eye_010");
}

// In a multi slot a part shown without a colour comes off with any id; a coloured one comes off
// only with its own id and is recoloured by another.
TEST_F(EquipTest, MultiSlotTogglesAndRecolours) {
    struct Case {
        int32_t first, second;
        bool shownAfterSecond;
        int32_t colorAfterSecond;
    };
    // After removal the colour reads 0 even if the part was coloured, as in the third row. A
    // single slot differs here, as it goes on reporting the last colour.
    const Case cases[] = {{0, 0, false, 0},
                          {0, 101200014, false, 0},
                          {101200014, 101200014, false, 0},
                          {101200014, 201200014, true, 201200014},
                          {101200014, 0, true, 0}};
    for (const Case& c : cases) {
        // Without the reset, a part left on by one case would be toggled off by the first Wear of
        // the next.
        character->ResetAllParts();
        EXPECT_TRUE(Wear(AccA, c.first));
        EXPECT_EQ(Wear(AccA, c.second), c.shownAfterSecond) << c.first << " then " << c.second;
        EXPECT_EQ(character->IsEquipItem(PartType::Accessory, AccA), c.shownAfterSecond);
        EXPECT_EQ(character->GetEquipItemColorId(PartType::Accessory, AccA), c.colorAfterSecond);
        EXPECT_EQ(Shown("Accessory"), c.shownAfterSecond);
    }
}

// Each part is a child image named after the slot; the last put on is on top; images of parts
// taken off are reused.
TEST_F(EquipTest, MultiSlotStacksAndPoolsChildImages) {
    auto* slot = dynamic_cast<MultiParts*>(character->GetPartItem(PartType::Accessory));
    ASSERT_NE(slot, nullptr);
    // A multi slot has no picture of its own; its parts are drawn by the child images.
    EXPECT_EQ(slot->SpriteImage(), nullptr);
    engine::Node* node = slot->GetNode();
    // Lists the sprites of the active children in child order, which is also the drawing order, so
    // the last name is the topmost part. Pooled images are inactive and are left out.
    auto shownSprites = [&] {
        std::vector<std::string> names;
        for (const auto& child : node->Children())
            if (child->ActiveSelf())
                names.push_back(SpriteName(child->GetComponent<engine::Image>()));
        return names;
    };
    Wear(AccA);
    Wear(AccB, 101200025);
    EXPECT_EQ(shownSprites(), (std::vector<std::string>{"acc_014", "acc_025"}));
    EXPECT_EQ(node->Child(0)->Name(), "AccessoryItem");
    EXPECT_EQ(slot->PartsIds(), (std::vector<int32_t>{AccA, AccB}));
    // Uncoloured parts add no entry, so this list can be shorter than PartsIds and the two must
    // not be matched by index.
    EXPECT_EQ(slot->ColorVariationIds(), std::vector<int32_t>{101200025});

    Wear(AccA);  // off
    EXPECT_EQ(shownSprites(), std::vector<std::string>{"acc_025"});
    Wear(AccC);  // reuses the pooled image, now drawn on top
    // Still two children: the image freed by AccA now shows AccC and has moved from index 0 to
    // index 1, behind the coloured AccB in the list.
    EXPECT_EQ(node->ChildCount(), 2u);
    EXPECT_EQ(shownSprites(), (std::vector<std::string>{"acc_025", "acc_056"}));
    const engine::Image* top = node->Child(1)->GetComponent<engine::Image>();
    EXPECT_EQ(top->GetMaterial(), nullptr);

    character->ResetPartsItem(PartType::Accessory);
    EXPECT_FALSE(Shown("Accessory"));
    EXPECT_TRUE(slot->PartsIds().empty());
    EXPECT_TRUE(slot->ColorVariationIds().empty());
    // Resetting the slot clears its ids but keeps both images in the pool for later parts.
    EXPECT_EQ(slot->extraItems.size(), 2u);
}

TEST_F(EquipTest, MultiplyPartGetsTheMultiplyMaterialUntilColoured) {
    Wear(MultiplyDeco);
    const engine::Node* deco = Layer("Deco");
    // This pointer is used again after the part has been taken off and put back on, which works
    // because the slot reuses its pooled image.
    const engine::Image* item = deco->Child(0)->GetComponent<engine::Image>();
    EXPECT_EQ(deco->Child(0)->Name(), "DecoItem");
    ASSERT_NE(item->GetMaterial(), nullptr);
    EXPECT_EQ(item->GetMaterial()->ShaderName(), engine::Material::MultiplyDeco);
    // No multiply part ships with variations; any variation shows the replacement.
    const int32_t variation = 100100010;
    Wear(MultiplyDeco);  // off
    // The variation id belongs to the eye part, so the test looks at the kind of material and not
    // at its colours.
    Wear(MultiplyDeco, variation);
    ASSERT_NE(item->GetMaterial(), nullptr);
    EXPECT_EQ(item->GetMaterial()->ShaderName(), engine::Material::ColorVariation);
}

// Which of the outer-wear arm, the bare arms and the sleeve show after parts are put on in
// order (a part already shown comes off again).
TEST_F(EquipTest, OuterWearArmsAndSleeve) {
    struct Case {
        const char* what;
        std::vector<int32_t> wear;
        bool outerArm, bareArms, sleeve;
    };
    // Two rules can be read from the rows. The bare arms show exactly when the outer-wear arm does
    // not. The sleeve shows when a sleeved top is on and no outer wear is, so even plain outer
    // wear, which has no arms, keeps it hidden. For example, sleeved top, outer, top again, outer
    // again ends with neither worn: the bare arms are back, but there is no sleeve to restore.
    const Case cases[] = {
        {"sleeved top", {SleevedTop}, false, true, true},
        {"outer with arms over a sleeved top", {SleevedTop, ArmsOuter}, true, false, false},
        {"outer with arms taken off the sleeved top",
         {SleevedTop, ArmsOuter, ArmsOuter},
         false,
         true,
         true},
        {"outer with arms taken off, no top", {ArmsOuter, ArmsOuter}, false, true, false},
        {"plain outer taken off, no top", {PlainOuter, PlainOuter}, false, true, false},
        {"sleeved top put on under plain outer", {PlainOuter, SleevedTop}, false, true, false},
        {"plain outer taken off the sleeved top",
         {PlainOuter, SleevedTop, PlainOuter},
         false,
         true,
         true},
        {"top taken off under outer, then the outer",
         {SleevedTop, ArmsOuter, SleevedTop, ArmsOuter},
         false,
         true,
         false},
        {"sleeveless top for a sleeved one", {SleevedTop, SleevelessTop}, false, true, false},
        {"outer taken off a sleeveless top",
         {SleevedTop, PlainOuter, SleevelessTop, PlainOuter},
         false,
         true,
         false},
        {"outer with arms changed for plain outer", {ArmsOuter, PlainOuter}, false, true, false},
        {"plain outer changed for outer with arms",
         {ArmsOuter, PlainOuter, ArmsOuter},
         true,
         false,
         false},
    };
    for (const Case& c : cases) {
        // Wear toggles, so the outcome of a row depends on starting with nothing on.
        character->ResetAllParts();
        for (int32_t id : c.wear) Wear(id);
        EXPECT_EQ(Shown("OuterArm"), c.outerArm) << c.what;
        EXPECT_EQ(Shown("Arms"), c.bareArms) << c.what;
        EXPECT_EQ(Shown("TopArm"), c.sleeve) << c.what;
    }
}

// The pictures and colours of the arm layers: the sleeve of the top, the outer-wear arm in the
// body colour, a coloured sleeve.
TEST_F(EquipTest, ArmLayerPicturesAndColours) {
    Wear(SleevedTop);
    EXPECT_EQ(SpriteName(Layer("TopArm")->GetComponent<engine::Image>()), "top_010_arm");
    Wear(ArmsOuter);
    EXPECT_EQ(SpriteName(Layer("OuterArm")->GetComponent<engine::Image>()), "arm_outer_002");
    EXPECT_EQ(Layer("OuterArm")->GetComponent<engine::Image>()->GetColor(), character->BodyColor);
    // The outer has to come off first, since a sleeve stays hidden under outer wear.
    Wear(ArmsOuter);  // off

    Wear(SleevelessTop);
    // Changing to a sleeveless top clears the sleeve picture as well as hiding the layer, so no
    // old sleeve can reappear later.
    EXPECT_EQ(Layer("TopArm")->GetComponent<engine::Image>()->GetSprite(), nullptr);
    Wear(SleevedTop, 100700010);
    const engine::Image* sleeve = Layer("TopArm")->GetComponent<engine::Image>();
    EXPECT_TRUE(Shown("TopArm"));
    ASSERT_NE(sleeve->GetMaterial(), nullptr);
    EXPECT_EQ(sleeve->GetMaterial()->ShaderName(), engine::Material::ColorVariation);
    // The colour must be repeated here; with 0 the top would be recoloured and stay on.
    Wear(SleevedTop, 100700010);  // off
    EXPECT_FALSE(Shown("TopArm"));
}

// Outer wear whose arm picture is missing leaves the outer-wear arm as it was but still covers
// the bare arms.
TEST_F(EquipTest, OuterWearWithAMissingArmPicture) {
    // coat is a copy, so the changed IncludeArms does not reach the parts table that other tests
    // read.
    PartsData coat = Part(ArmsOuter);
    coat.IncludeArms = 12;  // arm_outer_012 is not in the atlas
    // The test rests on this picture being absent; if it were added to the atlas, another number
    // would be needed above.
    ASSERT_EQ(AssetLoader::GetPartSprite("arm_outer_012"), nullptr);
    character->ChangePartsItem(PartType::Outer, coat, 0);
    // Here neither kind of arm is visible, the one exception to the pairing seen in
    // OuterWearArmsAndSleeve.
    EXPECT_FALSE(Shown("OuterArm"));
    EXPECT_EQ(Layer("OuterArm")->GetComponent<engine::Image>()->GetSprite(), nullptr);
    EXPECT_FALSE(Shown("Arms"));
    EXPECT_TRUE(Shown("Outer"));
}

TEST_F(EquipTest, BottomHidesTheUnderwear) {
    Wear(Skirt);
    EXPECT_FALSE(Shown("Underwear"));
    Wear(Skirt);
    EXPECT_TRUE(Shown("Underwear"));
    Wear(Skirt);
    // The skirt is on at this point, so the reset itself has to bring the underwear back.
    character->ResetAllParts();
    EXPECT_TRUE(Shown("Underwear"));
}

TEST_F(EquipTest, HairTakesTheHairColoursAndGradientTheSecondOne) {
    const engine::Color main{0.9f, 0.2f, 0.1f, 1}, sub{0.1f, 0.2f, 0.9f, 1}, later{0, 1, 0, 1};
    character->ChangeHairColor(main, sub);
    character->ChangeHairColor(later);  // the second colour keeps its value
    EXPECT_EQ(character->HairSubColor, sub);
    // Changing the colour with an empty slot creates no material; the colours are kept on the
    // character and applied when hair is put on.
    EXPECT_EQ(SlotImage(PartType::HairFront)->GetMaterial(), nullptr);  // no hair worn yet

    Wear(HairFront);
    const engine::Material* plain = SlotImage(PartType::HairFront)->GetMaterial();
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->GetColor("_Color1"), later);
    // Plain hair gets the main colour in both properties, so the second hair colour does not show
    // on it.
    EXPECT_EQ(plain->GetColor("_Color2"), later);
    EXPECT_FALSE(plain->IsSet("_Color1Tex"));
    EXPECT_FALSE(character->IsEquipGradaitionHair());

    Wear(GradientHair);
    // The material is fetched anew because the other hair may have replaced the one that plain
    // points to.
    const engine::Material* gradient = SlotImage(PartType::HairFront)->GetMaterial();
    EXPECT_TRUE(character->IsEquipGradaitionHair());
    EXPECT_EQ(gradient->GetColor("_Color1"), later);
    EXPECT_EQ(gradient->GetColor("_Color2"), sub);

    character->ChangeHairColor(main, later);
    // The pointer from before the colour change is read again, so ChangeHairColor has to update
    // the existing material and not swap it for a new one.
    EXPECT_EQ(gradient->GetColor("_Color1"), main);
    EXPECT_EQ(gradient->GetColor("_Color2"), later);
}

TEST_F(EquipTest, BodyColourTintsBodyLayersOnly) {
    const engine::Color skin = ColorPreset::BodyColors[7];
    character->ChangeBodyColor(skin);
    // OuterArm is hidden on this figure but tinted all the same, so it already matches the skin
    // when outer wear shows it.
    for (const char* layer : {"Body", "Head", "Arms", "OuterArm"})
        EXPECT_EQ(Layer(layer)->GetComponent<engine::Image>()->GetColor(), skin) << layer;
    EXPECT_EQ(Layer("Underwear")->GetComponent<engine::Image>()->GetColor(),
              (engine::Color{1, 1, 1, 1}));
    EXPECT_TRUE(character->IsDirty);
}

// Every change marks the character dirty; reset and load clear it.
TEST_F(EquipTest, DirtyFlag) {
    struct Case {
        const char* what;
        void (*change)(Character&);
        bool dirty;
    };
    // The lambdas capture nothing, which is what lets them convert to the plain function pointer
    // in Case. A new description does not count as a change of the figure and leaves the flag
    // clear.
    const Case cases[] = {
        {"part", [](Character& c) { c.ChangePartsItem(PartType::Eye, *PartsData::Find(Eye), 0); },
         true},
        {"slot reset", [](Character& c) { c.ResetPartsItem(PartType::Eye); }, true},
        {"skin", [](Character& c) { c.ChangeBodyColor(ColorPreset::BodyColors[3]); }, true},
        {"hair", [](Character& c) { c.ChangeHairColor(ColorPreset::UniColorPalette[2]); }, true},
        {"description", [](Character& c) { c.SetDescription("A", "B"); }, false},
        {"load", [](Character& c) { c.Load(c.GetSaveData()); }, false},
    };
    for (const Case& c : cases) {
        // The reset clears the flag, so what is read afterwards comes from this one change.
        character->ResetAllParts();
        c.change(*character);
        EXPECT_EQ(character->IsDirty, c.dirty) << c.what;
    }
}

}  // namespace
