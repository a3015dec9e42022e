/*
 * Checks how a node's rectangle is placed in the world from its anchors, pivot, anchored position,
 * size delta, rotation and scale. The fixture rebuilds one 1000x500 root for each test; the tests
 * hang nodes below it and compare world corners, positions or matrices with numbers worked out by
 * hand. The later tests change a node after its descendants have been read, so a matrix or
 * rectangle kept from the earlier read would give a wrong number.
 */
#include <gtest/gtest.h>

#include <functional>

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
    // The anchors span a part of the root, the size delta is added to that span, and the pivot of
    // the result is placed by the anchored position. In the right column the span is 0 wide and
    // 500 high, so the size is 200x500, and the pivot on its right edge lies at 1000 - 5 = 995,
    // which gives x from 795 to 995.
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
        // Corner 0 is the lower left and corner 2 the upper right, which is enough to fix an
        // unrotated rectangle.
        Vec2 corners[4];
        r.WorldCorners(corners);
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
    // A stretched size is the root's size less both offsets: 1000 - 10 - 30 = 960 wide and 500 -
    // 20 - 40 = 440 high.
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
    EXPECT_NEAR(std::fabs(m.Determinant()), 2, 1e-4);

    // Moving the parent invalidates the cached child matrix.
    parent->Rect().SetAnchoredPosition({100, 0});
    // The child's offset points along y after the parent's turn, so x comes from the parent alone:
    // 500 + 100.
    EXPECT_NEAR(child->Rect().WorldPosition().x, 600, 1e-3);
    // The position has to be taken back through the parent's shift and quarter turn to read the
    // same again.
    child->Rect().SetWorldPosition({0, 0});
    EXPECT_NEAR(child->Rect().WorldPosition().x, 0, 1e-3);
    EXPECT_NEAR(child->Rect().WorldPosition().y, 0, 1e-3);
}

TEST_F(RectTransformTest, CachedGeometryFollowsEveryChangeAbove) {
    // A panel inset by 50 in the root and a grandchild filling a child that fills the panel;
    // every step reads the grandchild first, so each change meets warm caches.
    Node* panel = Node::Create("Panel", root);
    panel->Rect().Stretch();
    panel->Rect().SetSizeDelta({-100, -100});
    Node* child = Node::Create("Child", panel);
    child->Rect().Stretch();
    Node* grandchild = Node::Create("Grandchild", child);
    grandchild->Rect().Stretch();
    Node* other = Node::Create("Other", root);
    other->Rect().SetSizeDelta({100, 100});
    struct Step {
        const char* what;
        std::function<void()> change;
        Vec2 expectMin, expectMax;
    };
    // The changes add up from step to step. After the root is widened the panel is 2000 - 300 =
    // 1700 wide around x = 1010, and halving it about its centre gives 850, from 585 to 1435. The
    // last step leaves the panel behind: the stretched child then fills the other node, 100x100
    // around (1000, 250).
    const Step steps[] = {
        {"as built", [] {}, {50, 50}, {950, 450}},
        {"panel moved",
         [&] {
             panel->Rect().SetAnchoredPosition({10, 0});
         },
         {60, 50},
         {960, 450}},
        {"panel narrowed",
         [&] {
             panel->Rect().SetSizeDelta({-300, -100});
         },
         {160, 50},
         {860, 450}},
        {"root widened",
         [&] {
             root->Rect().SetRootMatrix(Affine2D::Translate({1000, 250}), {2000, 500});
         },
         {160, 50},
         {1860, 450}},
        {"panel halved",
         [&] {
             panel->Rect().SetLocalScale({0.5f, 0.5f});
         },
         {585, 150},
         {1435, 350}},
        {"child moved to a 100x100 node",
         [&] { child->SetParent(other); },
         {950, 200},
         {1050, 300}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        Vec2 corners[4];
        grandchild->Rect().WorldCorners(corners);
        EXPECT_NEAR(corners[0].x, s.expectMin.x, 1e-3);
        EXPECT_NEAR(corners[0].y, s.expectMin.y, 1e-3);
        EXPECT_NEAR(corners[2].x, s.expectMax.x, 1e-3);
        EXPECT_NEAR(corners[2].y, s.expectMax.y, 1e-3);
    }
}

}  // namespace
