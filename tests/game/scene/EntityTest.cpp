/*
 * Checks what an entity shows while it is selected and afterwards, and how a text box treats its
 * text. Selection goes through the background, which dims the chosen entity to 0.6 of its own
 * colour and restores the previous one. The dimmed colour is for display: the entity's own colour
 * has to come back exactly, also when it changed during the selection. The text box tests cover
 * the choice of text colour by brightness and the readability of text in a mirrored box, before
 * and after a load.
 */
#include <memory>

#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Text.h"
#include "engine/widgets/InputField.h"
#include "game/scene/StudioFixture.h"
#include "scene/Entity.h"
#include "scene/TextBox.h"

namespace {

using EntityTest = StudioFixture;

TEST_F(EntityTest, SelectedLetterShowsItsOwnColourDimmedAndExactlyAgainAfterwards) {
    Entity* letter = background->AddObject(Item(LetterA), {1, 0, 0, 1});
    background->OnEntitySelected(letter);
    EXPECT_EQ(letter->GetImage()->GetColor(), (engine::Color{0.6f, 0, 0, 1}));

    // The new colour replaces the own colour and is dimmed at once: blue 1 shows as 0.6 now and as
    // 1 after the deselection. Restoring the colour remembered at selection time would bring back
    // red.
    letter->ChangeColor({0, 0, 1, 1});
    EXPECT_EQ(letter->GetImage()->GetColor(), (engine::Color{0, 0, 0.6f, 1}))
        << "recoloured while selected: dimmed in the new colour";

    background->Deselected();
    EXPECT_EQ(letter->GetImage()->GetColor(), (engine::Color{0, 0, 1, 1}));
    EXPECT_FALSE(letter->IsSelected());
}

TEST_F(EntityTest, OtherEntitiesComeBackExactlyFromDimmingOfTintAndMaterialColours) {
    // Colours whose product with 0.6 and quotient back do not round-trip in floats.
    const engine::Color tints[] = {{0.7f, 0.33f, 0.91f, 0.8f},
                                   {1, 1, 1, 1},
                                   {0.123f, 0.456f, 0.789f, 1},
                                   {0.1f, 0.2f, 0.3f, 0.5f}};
    for (const engine::Color& tint : tints) {
        Entity* cat = background->AddObject(Item(Cat), tint);
        // Two of the material's colours are set and _Color2 is left out on purpose, so the test
        // can tell dimming a set colour from creating one that was not there.
        auto material = std::make_unique<engine::Material>(engine::Material::ColorVariation);
        material->SetColor("_Color1", {0.7f, 0.1f, 0.35f, 0.9f});
        material->SetColor("_Color4", {0.3f, 0.77f, 0.05f, 1});
        engine::Image* image = cat->GetImage();
        // The material goes on before the selection, so that its colours are there to be dimmed.
        image->SetMaterial(std::move(material));

        background->OnEntitySelected(cat);
        // Dimmed values are compared with a small float tolerance, since they are products. The
        // restored colours below use plain equality, because dividing by 0.6 again could leave a
        // rounding error.
        EXPECT_FLOAT_EQ(image->GetColor().r, tint.r * 0.6f);
        EXPECT_EQ(image->GetColor().a, tint.a) << "alpha is kept";
        // The image's tint keeps its alpha, but a material colour does not: here 0.9 becomes 0.54.
        EXPECT_FLOAT_EQ(image->GetMaterial()->GetColor("_Color1").a, 0.9f * 0.6f)
            << "material colours dim in all four channels";
        EXPECT_FALSE(image->GetMaterial()->IsSet("_Color2"));

        background->Deselected();
        EXPECT_EQ(image->GetColor(), tint);
        EXPECT_EQ(image->GetMaterial()->GetColor("_Color1"),
                  (engine::Color{0.7f, 0.1f, 0.35f, 0.9f}));
        EXPECT_EQ(image->GetMaterial()->GetColor("_Color4"),
                  (engine::Color{0.3f, 0.77f, 0.05f, 1}));
        EXPECT_FALSE(image->GetMaterial()->IsSet("_Color2")) << "unset colours stay unset";
    }
}

TEST_F(EntityTest, SelectingAnotherEntityUndimsThePreviousOne) {
    Entity* cat = background->AddObject(Item(Cat), {1, 1, 1, 1});
    Entity* star = background->AddObject(Item(Star), {1, 1, 1, 1});
    background->OnEntitySelected(cat);
    // There is no Deselected call in between; selecting the star must restore the cat by itself.
    background->OnEntitySelected(star);
    EXPECT_EQ(cat->GetImage()->GetColor(), (engine::Color{1, 1, 1, 1}));
    EXPECT_FALSE(cat->IsSelected());
    EXPECT_TRUE(star->IsSelected());
    // Dimming an already dimmed colour would give 0.36 instead of 0.6.
    background->OnEntitySelected(star);
    EXPECT_FLOAT_EQ(star->GetImage()->GetColor().g, 0.6f) << "selecting again does not dim twice";
}

TEST_F(EntityTest, TextIsWhiteOnDarkBoxesAndBlackOnLightOnes) {
    const engine::Color white{1, 1, 1, 1};
    const engine::Color black{0, 0, 0, 1};
    // The two greys enclose the switch: 0.6275 gives black text and 0.627 gives white. The pure
    // blue and pure green boxes have the same plain average of channels but different results, so
    // brightness has to weight the channels.
    const struct {
        engine::Color box;
        engine::Color text;
    } cases[] = {
        {{0.1f, 0.1f, 0.5f, 1}, white},           // dark blue
        {{1, 1, 0.7f, 1}, black},                 // light yellow
        {{0.6275f, 0.6275f, 0.6275f, 1}, black},  // grey exactly at the threshold
        {{0.627f, 0.627f, 0.627f, 1}, white},     // just below it
        {{0, 0, 1, 1}, white},                    // blue counts little
        {{0, 1, 0, 1}, black},                    // green counts much
    };
    Entity* entity = background->AddTextBox(Item(SpeechBubble), {1, 1, 1, 1});
    auto* box = dynamic_cast<TextBox*>(entity);
    ASSERT_NE(box, nullptr);
    for (const auto& c : cases) {
        box->ChangeColor(c.box);
        // A box can hold more than one text, and each one found under its node must take the new
        // colour.
        for (engine::Text* text : box->GetNode()->GetComponentsInChildren<engine::Text>(true))
            EXPECT_EQ(text->GetColor(), c.text)
                << "box " << c.box.r << " " << c.box.g << " " << c.box.b << " brightness "
                << TextBox::Brightness(c.box);
    }
}

TEST_F(EntityTest, MirroredTextBoxKeepsItsTextReadingNormallyThroughSaveAndLoad) {
    Entity* entity = background->AddTextBox(Item(SpeechBubble), {1, 1, 1, 1});
    auto* box = dynamic_cast<TextBox*>(entity);
    ASSERT_NE(box, nullptr);
    // The text mixes scripts, quotes and a line break, which a save has to carry through without
    // loss.
    box->InputField()->SetText("Привет, 안녕 \"hi\"\nnext");
    // The negative x scale mirrors the whole box with its children. OnReversed follows the scale
    // change, so that the text can be turned to match the new direction.
    box->GetNode()->Rect().SetLocalScale({-1, 1});
    box->OnReversed();

    SaveDataBackground record = background->GetSaveData();
    ASSERT_EQ(record.entities.size(), 1u);
    EXPECT_EQ(record.entities[0].scaleX, -1.0f);
    EXPECT_EQ(record.entities[0].text, "Привет, 안녕 \"hi\"\nnext");

    background->Load(&record, true);
    ASSERT_EQ(background->Entities().size(), 1u);
    // The box is fetched anew from the background, because the load replaced the entities and
    // `box` belongs to the earlier ones.
    auto* loaded = dynamic_cast<TextBox*>(background->Entities()[0]);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->InputField()->GetText(), record.entities[0].text);
    EXPECT_EQ(loaded->GetNode()->Rect().LocalScale().x, -1.0f) << "the box stays mirrored";
    // One mirroring makes the determinant negative and a second makes it positive again. With the
    // box at x scale -1, a positive value means the text is mirrored once more against it and
    // reads normally.
    for (engine::Text* text : loaded->GetNode()->GetComponentsInChildren<engine::Text>(true))
        EXPECT_GT(text->GetNode()->Rect().WorldMatrix().Determinant(), 0)
            << "the text is not drawn mirrored";
    EXPECT_EQ(background->GetSaveData(), record);
}

}  // namespace
