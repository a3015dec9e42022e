#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/render/Canvas.h"
#include "engine/render/CanvasScaler.h"
#include "engine/render/RawImage.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "scene/ImportedImage.h"

namespace {

// A portrait reference canvas of 1080 x 1920 holding the photo's raw image and the panel.
class ImportedImageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::World::Reset();
        engine::Node* canvas = engine::Node::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::CanvasScaler>()->SetReferenceResolution({1080, 1920});
        engine::Node* photoNode = engine::Node::Create("Photo", canvas);
        photoNode->SetActive(false);
        raw = photoNode->AddComponent<engine::RawImage>();
        raw->Rect().SetSizeDelta({100, 100});
        panel = engine::Node::Create("Panel", canvas)->AddComponent<ImportedImage>();
        panel->importedRawImage = raw;
    }
    void TearDown() override { engine::World::Reset(); }

    static std::shared_ptr<engine::Texture> Photo(int w, int h) {
        return std::make_shared<engine::Texture>("photo", w, h,
                                                 std::vector<uint8_t>(size_t(w) * h * 4));
    }
    // Direction of the photo's upward side on the screen, in degrees counter-clockwise from
    // the screen's right, and whether the photo shows mirrored.
    double UpAngle() const {
        const auto& m = raw->Rect().WorldMatrix();
        const engine::Vec2 up = m.Apply({0, 1}) - m.Apply({0, 0});
        return std::remainder(std::atan2(up.y, up.x) * 180 / M_PI, 360.0);
    }
    bool ShowsMirrored() const {
        const auto& m = raw->Rect().WorldMatrix();
        const engine::Vec2 o = m.Apply({0, 0}), x = m.Apply({1, 0}) - o, y = m.Apply({0, 1}) - o;
        return x.x * y.y - x.y * y.x < 0;
    }
    // Turn of the photo on the screen by one press of the turn button, in degrees.
    double TurnByOnePress() {
        const double before = UpAngle();
        panel->OnClickRotate();
        return std::remainder(UpAngle() - before, 360.0);
    }

    engine::RawImage* raw = nullptr;
    ImportedImage* panel = nullptr;
};

TEST_F(ImportedImageTest, PhotoIsShrunkToTheReferenceScreenAndRefittedAcrossIt) {
    EXPECT_FLOAT_EQ(ImportedImage::FitScale({1080, 1920}, 4000, 3000), 0.27f);
    EXPECT_FLOAT_EQ(ImportedImage::FitScale({1080, 1920}, 3000, 4000), 0.36f);
    EXPECT_FLOAT_EQ(ImportedImage::FitScale({1080, 1920}, 500, 400), 1) << "never enlarged";

    panel->Import(Photo(4000, 3000));
    EXPECT_TRUE(raw->GetNode()->ActiveSelf());
    EXPECT_TRUE(panel->GetNode()->ActiveSelf());
    EXPECT_EQ(raw->GetColor().ToRgba32(), 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(raw->Rect().SizeDelta().x, 1080);
    EXPECT_FLOAT_EQ(raw->Rect().SizeDelta().y, 810);

    // A quarter turn fits the photo with its sides swapped; the size is before the turn.
    panel->OnClickRotate();
    EXPECT_FLOAT_EQ(panel->rotateAngle, 90);
    EXPECT_FLOAT_EQ(raw->Rect().SizeDelta().x, 1440);
    EXPECT_FLOAT_EQ(raw->Rect().SizeDelta().y, 1080);
    panel->OnClickRotate();
    EXPECT_FLOAT_EQ(raw->Rect().SizeDelta().x, 1080);
    EXPECT_FLOAT_EQ(raw->Rect().SizeDelta().y, 810);

    // A small photo keeps its size; a new photo starts upright.
    panel->Import(Photo(640, 480));
    EXPECT_FLOAT_EQ(panel->rotateAngle, 0);
    EXPECT_FLOAT_EQ(raw->Rect().SizeDelta().x, 640);
    EXPECT_FLOAT_EQ(raw->Rect().SizeDelta().y, 480);
}

// Every press turns the photo a quarter turn counter-clockwise on the screen, mirrored or not,
// and mirroring flips what the screen shows without turning it.
TEST_F(ImportedImageTest, MirroredPhotoTurnsTheSameWayOnTheScreen) {
    panel->Import(Photo(4000, 3000));
    const double upright = UpAngle();
    panel->OnClickReverse();
    EXPECT_TRUE(ShowsMirrored());
    EXPECT_FLOAT_EQ(panel->rotateDirection, -1);
    EXPECT_NEAR(UpAngle(), upright, 1e-3) << "an upright photo keeps its top on top";
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(TurnByOnePress(), 90, 1e-3) << "press " << i;
    EXPECT_FLOAT_EQ(panel->rotateAngle, -180) << "the remainder keeps the sign";

    panel->OnClickReverse();
    EXPECT_FALSE(ShowsMirrored());
    EXPECT_FLOAT_EQ(panel->rotateDirection, 1);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(TurnByOnePress(), 90, 1e-3) << "press " << i;
    EXPECT_FLOAT_EQ(panel->rotateAngle, 90);
}

// With no photo the buttons change the turn values only; delete resets them and hides the
// panel, and the raw image is cleared.
TEST_F(ImportedImageTest, ButtonsWithoutAPhotoOnlyTouchTheTurnValues) {
    panel->OnClickRotate();
    panel->OnClickReverse();
    EXPECT_FLOAT_EQ(panel->rotateAngle, 90);
    EXPECT_TRUE(panel->isReverse);
    EXPECT_FALSE(raw->GetNode()->ActiveSelf());
    EXPECT_FLOAT_EQ(raw->Rect().SizeDelta().x, 100);
    panel->OnClickDelete();
    EXPECT_FLOAT_EQ(panel->rotateAngle, 0);
    EXPECT_FALSE(panel->isReverse);
    EXPECT_FLOAT_EQ(panel->rotateDirection, 1);
    EXPECT_FALSE(panel->GetNode()->ActiveSelf());

    panel->Import(Photo(800, 600));
    panel->OnClickRotate();
    panel->OnClickReverse();
    panel->OnClickDelete();
    EXPECT_EQ(raw->GetTexture(), nullptr);
    EXPECT_EQ(raw->GetColor().ToRgba32(), 0u);
    EXPECT_FALSE(raw->GetNode()->ActiveSelf());
    EXPECT_FALSE(ShowsMirrored());
    EXPECT_FLOAT_EQ(raw->Rect().LocalRotation(), 0);
}

}  // namespace
