/*
 * Checks the layout arithmetic of rectangles: anchors, pivot, position and size are set on nodes
 * below a fixed root, and the resulting world corners, sizes and matrices are read back. World
 * coordinates have y pointing up. Since the root spans (0, 0) to (1000, 500), the expected values
 * can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

class RectTransformTest : public ::testing::Test {
  protected:
    void SetUp() override {
        World::Reset();
        root = Node::Create("Root");
        // A 1000x500 root whose lower-left corner sits at the world origin.
        root->Rect().SetRootMatrix(Affine2D::Translate({500, 250}), {1000, 500});
    }
    void TearDown() override { World::Reset(); }
    Node* root = nullptr;
};

struct Case {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, pos, size;
    Vec2 expectMin, expectMax;  // world corners
};

TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveWorldCorners) {
    // An axis with equal anchors takes its size from the size delta alone; with spread anchors the
    // delta is added to the span between them. For "inset" the width is 1000 - 20 = 980 around x =
    // 500, giving 10 to 990. For "top-left pivot" the anchor point (0, 500) moves by (10, -10) to
    // (10, 490), and the 100 x 40 box hangs right and down from there to (110, 450).
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {450, 225},
         {550, 275}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {1000, 500}},
        {"inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {10, 10}, {990, 490}},
        {"top-left pivot", {0, 1}, {0, 1}, {0, 1}, {10, -10}, {100, 40}, {10, 450}, {110, 490}},
        {"right column", {1, 0}, {1, 1}, {1, 0.5f}, {-5, 0}, {200, 0}, {795, 0}, {995, 500}},
    };
    for (const auto& c : cases) {
        Node* n = Node::Create(c.name, root);
        auto& r = n->Rect();
        r.SetAnchorMin(c.anchorMin);
        r.SetAnchorMax(c.anchorMax);
        r.SetPivot(c.pivot);
        r.SetAnchoredPosition(c.pos);
        r.SetSizeDelta(c.size);
        Vec2 corners[4];
        r.WorldCorners(corners);
        // Corner 0 is the lower-left and corner 2 the upper-right, so these two fix an unrotated
        // rectangle.
        EXPECT_NEAR(corners[0].x, c.expectMin.x, 1e-3) << c.name;
        EXPECT_NEAR(corners[0].y, c.expectMin.y, 1e-3) << c.name;
        EXPECT_NEAR(corners[2].x, c.expectMax.x, 1e-3) << c.name;
        EXPECT_NEAR(corners[2].y, c.expectMax.y, 1e-3) << c.name;
    }
}

TEST_F(RectTransformTest, OffsetsRoundTripAndMoveOnlyTheirCorner) {
    Node* n = Node::Create("N", root);
    auto& r = n->Rect();
    r.Stretch();
    r.SetOffsetMin({10, 20});
    r.SetOffsetMax({-30, -40});
    EXPECT_EQ(r.OffsetMin(), Vec2(10, 20));
    EXPECT_EQ(r.OffsetMax(), Vec2(-30, -40));
    // The width is 1000 - 10 - 30 = 960 and the height 500 - 20 - 40 = 440.
    EXPECT_NEAR(r.Size().x, 1000 - 40, 1e-3);
    EXPECT_NEAR(r.Size().y, 500 - 60, 1e-3);
    r.SetOffsetMin({0, 0});
    r.SetOffsetMax({0, 0});
    EXPECT_EQ(r.Size(), Vec2(1000, 500));
}

TEST_F(RectTransformTest, RotationScaleAndMirrorCompose) {
    Node* parent = Node::Create("P", root);
    parent->Rect().SetLocalRotation(90);
    Node* child = Node::Create("C", parent);
    child->Rect().SetAnchoredPosition({10, 0});
    // The parent's quarter turn carries the child's offset from +x to +y.
    Vec2 p = child->Rect().WorldPosition();
    EXPECT_NEAR(p.x, 500, 1e-3);
    EXPECT_NEAR(p.y, 260, 1e-3);

    child->Rect().SetLocalRotationY(180);
    child->Rect().SetLocalScale({2, 1});
    const Affine2D& m = child->Rect().WorldMatrix();
    EXPECT_LT(m.Determinant(), 0) << "the half turn about the vertical axis mirrors";
    // The half turn contributes -1 and the scale 2 * 1, so the determinant is -2; the parent's
    // rotation does not change it.
    EXPECT_NEAR(std::fabs(m.Determinant()), 2, 1e-4);

    // Moving the parent invalidates the cached child matrix.
    parent->Rect().SetAnchoredPosition({100, 0});
    // The parent's centre is now at x = 600, and the turned offset of the child adds to y only.
    EXPECT_NEAR(child->Rect().WorldPosition().x, 600, 1e-3);
    // The target is in world space, so the parent's shift and quarter turn have to be undone to
    // get the local position.
    child->Rect().SetWorldPosition({0, 0});
    EXPECT_NEAR(child->Rect().WorldPosition().x, 0, 1e-3);
    EXPECT_NEAR(child->Rect().WorldPosition().y, 0, 1e-3);
}

}  // namespace
