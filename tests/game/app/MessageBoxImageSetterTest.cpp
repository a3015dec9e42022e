/*
 * Checks how an item picture is put on an image: sprite, native size, scale, and the material that
 * tells the gradient shader which part of the texture page the icon covers. The tests need no
 * packages, as sprites are made in code on a blank page. Most of them call the setter repeatedly
 * on one image, since each call has to replace what the call before left.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/MessageBoxImageSetter.h"
#include "character/GradationHairIcon.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace {

// An image on a hidden node, and sprites on a 200 x 400 page.
class MessageBoxImageSetterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::SetConsole(false);
        engine::Log::Clear();
        engine::World::Reset();
        node = engine::Node::Create("Item");
        image = node->AddComponent<engine::Image>();
        // Hidden, so that the tests can see the setter show the node again.
        node->SetActive(false);
    }
    void TearDown() override { engine::World::Reset(); }
    // A sprite whose packed rectangle starts at page row `top` and is `height` rows high.
    std::shared_ptr<engine::Sprite> SpriteAt(float top, float height) const {
        // The packed rectangle is 80 wide, while the last argument is 100 x 120. The native size
        // test expects 100 x 120, so the two cannot be mixed up.
        return std::make_shared<engine::Sprite>("icon", page, engine::Rect{20, top, 80, height},
                                                engine::Vec2{10, 5}, engine::Vec2{100, 120});
    }

    // Four bytes per pixel, 200 * 400 * 4 = 320000 in all. The 400 rows are what a sprite's rows
    // are divided by to get its v range.
    std::shared_ptr<engine::Texture> page = std::make_shared<engine::Texture>(
        "page", 200, 400, std::vector<uint8_t>(200 * 400 * 4, 255));
    engine::Node* node = nullptr;
    engine::Image* image = nullptr;
};

TEST_F(MessageBoxImageSetterTest, ShowsTheSpriteAtNativeSizeTimesTheScale) {
    MessageBoxImageSetter::SetItemImage(image, SpriteAt(0, 100), 1.5f, false);
    EXPECT_TRUE(node->ActiveSelf());
    EXPECT_EQ(image->GetSprite()->Name(), "icon");
    EXPECT_FLOAT_EQ(node->Rect().Size().x, 100);
    EXPECT_FLOAT_EQ(node->Rect().Size().y, 120);
    // The scale starts again from 1 on every call.
    MessageBoxImageSetter::SetItemImage(image, SpriteAt(0, 100), 0.5f, false);
    // Were the scale multiplied onto the last one, this would be 1.5 * 0.5 = 0.75.
    EXPECT_FLOAT_EQ(node->Rect().LocalScale().x, 0.5f);
    EXPECT_FLOAT_EQ(node->Rect().LocalScale().y, 0.5f);
}

TEST_F(MessageBoxImageSetterTest, GradientHairIconGetsItsVerticalExtentThenPlainIconsNone) {
    // Rows 100 to 200 of a 400-row page: v from 0.25 to 0.5.
    MessageBoxImageSetter::SetItemImage(image, SpriteAt(100, 100), 1.25f, true);
    engine::Material* material = image->GetMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->ShaderName(), "Mimbrel/GradationHairIcon");
    const engine::Vec4 v = material->GetVector(GradationHairIcon::TexAtlasMinMaxVProperty);
    EXPECT_FLOAT_EQ(v.x, 0.25f);
    EXPECT_FLOAT_EQ(v.y, 0.5f);
    EXPECT_FLOAT_EQ(v.z, 0);
    EXPECT_FLOAT_EQ(v.w, 0);
    // Each call makes a material of its own.
    MessageBoxImageSetter::SetItemImage(image, SpriteAt(0, 40), 1.25f, true);
    ASSERT_NE(image->GetMaterial(), nullptr);
    EXPECT_NE(image->GetMaterial(), material);
    // The sprite ends at row 40 of 400, so its upper v is 40 / 400 = 0.1.
    EXPECT_FLOAT_EQ(image->GetMaterial()->GetVector("_TexAtlasMinMaxV").y, 0.1f);
    MessageBoxImageSetter::SetItemImage(image, SpriteAt(100, 100), 1, false);
    EXPECT_EQ(image->GetMaterial(), nullptr);
}

TEST_F(MessageBoxImageSetterTest, MissingSpriteOrImageIsSkipped) {
    // Gives the image a sprite and a material first, so the nulls below show that a missing sprite
    // clears both. The node stays shown all the same.
    MessageBoxImageSetter::SetItemImage(image, SpriteAt(0, 100), 1, true);
    MessageBoxImageSetter::SetItemImage(image, nullptr, 1, false);
    EXPECT_TRUE(node->ActiveSelf());
    EXPECT_EQ(image->GetSprite(), nullptr);
    EXPECT_EQ(image->GetMaterial(), nullptr);
    MessageBoxImageSetter::SetItemImage(nullptr, SpriteAt(0, 100), 1, false);
    // One entry, from the null image alone: the missing sprite in the call before does not log
    // this message.
    EXPECT_EQ(engine::Log::Count("MessageBoxImageSetter: no image"), 1);
}

}  // namespace
