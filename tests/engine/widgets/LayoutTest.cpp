/*
 * Checks where layout groups put their children and how ContentSizeFitter sizes a node from its
 * content. A test builds a group with a known upper-left corner, adds children, runs
 * LayoutRebuilder, and compares each child's rectangle, measured from that corner, with
 * hand-computed numbers. Settings changed after a pass take effect in the next one, so RebuildAll
 * or ForceRebuild has to come before the checks. Axis arguments are 0 for horizontal and 1 for
 * vertical. The last test covers reading the same settings from layout text and the messages for
 * bad values.
 */
#include <string>
#include <vector>

#include "engine/layout/LayoutLoader.h"
#include "engine/render/Text.h"
#include "engine/widgets/ContentSizeFitter.h"
#include "engine/widgets/GridLayoutGroup.h"
#include "engine/widgets/HorizontalLayoutGroup.h"
#include "engine/widgets/LayoutElement.h"
#include "engine/widgets/LayoutRebuilder.h"
#include "engine/widgets/VerticalLayoutGroup.h"
#include "support/UiTestScene.h"

using namespace engine;

namespace {

// A child's rectangle relative to the group's upper-left corner: x to the right, y downwards.
struct Placed {
    float left, top, width, height;
};

class LayoutTest : public UiTestScene {
  protected:
    // A group rectangle of `size` with its upper-left corner at (100, 1000).
    Node* MakeGroup(Vec2 size) {
        // Both anchors sit on one point, so the size delta is the size itself. With the pivot at
        // the upper left, a group that changes size grows right and down and its corner stays at
        // (100, 1000), which Where relies on.
        Node* n = Node::Create("Group", canvas);
        n->Rect().SetAnchorMin({0, 0});
        n->Rect().SetAnchorMax({0, 0});
        n->Rect().SetPivot({0, 1});
        n->Rect().SetAnchoredPosition({100, 1000});
        n->Rect().SetSizeDelta(size);
        return n;
    }
    static Node* AddChild(Node* group, const std::string& name, Vec2 size = {100, 100}) {
        Node* c = Node::Create(name, group);
        c->Rect().SetSizeDelta(size);
        return c;
    }
    // Works only for children of a group from MakeGroup, since 100 and 1000 are that group's
    // corner. World y grows upwards, so top is flipped: an upper edge at y = 980 gives top 20.
    // Corners 0, 1 and 2 are used as lower left, upper left and upper right.
    static Placed Where(Node* child) {
        Vec2 c[4];
        child->Rect().WorldCorners(c);
        return {c[0].x - 100, 1000 - c[1].y, c[2].x - c[0].x, c[1].y - c[0].y};
    }
    // Allows 0.01 of rounding error and adds the child's name to a failure, since one test often
    // checks several children.
    static void ExpectPlaced(Node* child, Placed p) {
        const Placed got = Where(child);
        EXPECT_NEAR(got.left, p.left, 0.01) << child->Name();
        EXPECT_NEAR(got.top, p.top, 0.01) << child->Name();
        EXPECT_NEAR(got.width, p.width, 0.01) << child->Name();
        EXPECT_NEAR(got.height, p.height, 0.01) << child->Name();
    }
};

// A grid setting and where one of its children lands.
struct GridCase {
    // Also becomes part of the test's name, so each case needs its own text.
    const char* what;
    GridLayoutGroup::Alignment alignment;
    GridLayoutGroup::Corner corner;
    int children;
    // Which child to check, counted from 0; it must be less than children.
    int index;
    float left, top;
};

class GridLayoutTest : public LayoutTest, public ::testing::WithParamInterface<GridCase> {};

TEST_P(GridLayoutTest, ChildPositions) {
    const GridCase c = GetParam();
    Node* group = MakeGroup({800, 600});
    auto* grid = group->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({160, 160});
    grid->SetSpacing({12, 12});
    // The order is left, right, top, bottom.
    grid->SetPadding({10, 30, 20, 0});
    grid->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(4);
    grid->SetChildAlignment(c.alignment);
    grid->SetStartCorner(c.corner);
    std::vector<Node*> kids;
    // The children start at an odd 7 x 9 so that the check for 160 x 160 proves the grid sets
    // their size.
    for (int i = 0; i < c.children; ++i)
        kids.push_back(AddChild(group, "Cell" + std::to_string(i), {7, 9}));
    LayoutRebuilder::RebuildAll();
    ExpectPlaced(kids[c.index], {c.left, c.top, 160, 160});
    // 40 of padding, 640 of cells and 36 of gaps make 716. The column count is fixed, so this
    // holds even for the case with three children.
    EXPECT_FLOAT_EQ(grid->TotalPreferredSize(0), 10 + 30 + 4 * 160 + 3 * 12);
    // Integer division rounded up: 10 children give 13 / 4 = 3 rows, and 3 children give 6 / 4 =
    // 1.
    const int rows = (c.children + 3) / 4;
    // Each row adds its height and a gap, 160 + 12 = 172, and the gap after the last row is taken
    // off: 20 + 516 - 12 = 524 for three rows.
    EXPECT_FLOAT_EQ(grid->TotalPreferredSize(1), 20 + rows * 172.0f - 12);
}

using A = GridLayoutGroup::Alignment;
using C = GridLayoutGroup::Corner;
// A step of 172 is one cell plus one gap. The start corner decides where child 0 goes: from the
// upper right it takes column 3, at left 10 + 516 = 526, and from the lower left it takes the
// third row, at top 20 + 344 = 364.
INSTANTIATE_TEST_SUITE_P(
    Table, GridLayoutTest,
    ::testing::Values(
        GridCase{"first cell", A::UpperLeft, C::UpperLeft, 10, 0, 10, 20},
        GridCase{"end of first row", A::UpperLeft, C::UpperLeft, 10, 3, 10 + 3 * 172, 20},
        GridCase{"wraps to second row", A::UpperLeft, C::UpperLeft, 10, 4, 10, 20 + 172},
        GridCase{"third row", A::UpperLeft, C::UpperLeft, 10, 9, 10 + 172, 20 + 2 * 172},
        // 800 - 40 padding - 676 = 84 spare, half of it before the grid.
        GridCase{"centred", A::UpperCenter, C::UpperLeft, 10, 0, 10 + 42, 20},
        // 3 cells need 504: 256 spare.
        GridCase{"short row centred", A::UpperCenter, C::UpperLeft, 3, 0, 10 + 128, 20},
        GridCase{"right aligned", A::UpperRight, C::UpperLeft, 10, 0, 10 + 84, 20},
        // 600 - 20 - 504 = 76 below for three rows.
        GridCase{"bottom aligned", A::LowerLeft, C::UpperLeft, 10, 0, 10, 20 + 76},
        GridCase{"start upper right", A::UpperLeft, C::UpperRight, 10, 0, 10 + 3 * 172, 20},
        GridCase{"start lower left", A::UpperLeft, C::LowerLeft, 10, 0, 10, 20 + 2 * 172}),
    [](const auto& info) {
        // GoogleTest does not accept spaces in parameterised test names, so they become
        // underscores.
        std::string name = info.param.what;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

TEST_F(LayoutTest, GridSkipsHiddenAndIgnoredChildren) {
    Node* group = MakeGroup({800, 600});
    auto* grid = group->AddComponent<GridLayoutGroup>();
    grid->SetCellSize({100, 100});
    Node* a = AddChild(group, "A");
    Node* hidden = AddChild(group, "Hidden");
    Node* ignored = AddChild(group, "Ignored");
    Node* b = AddChild(group, "B");
    hidden->SetActive(false);
    ignored->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    LayoutRebuilder::RebuildAll();
    ExpectPlaced(a, {0, 0, 100, 100});
    // Neither the hidden nor the ignored child uses up a cell, so B takes the second one.
    ExpectPlaced(b, {100, 0, 100, 100});
    // Showing the hidden child is picked up by the next pass.
    hidden->SetActive(true);
    LayoutRebuilder::RebuildAll();
    // Once shown, the child takes the cell its place among the siblings gives it, between A and B,
    // and pushes B along by one.
    ExpectPlaced(hidden, {100, 0, 100, 100});
    ExpectPlaced(b, {200, 0, 100, 100});
}

TEST_F(LayoutTest, VerticalLayoutSizesChildrenFromTheirLayoutSizes) {
    Node* group = MakeGroup({300, 400});
    auto* v = group->AddComponent<VerticalLayoutGroup>();
    v->SetSpacing(8);
    v->SetPadding({5, 5, 10, 0});
    v->SetChildControlSize(0, true);
    v->SetChildControlSize(1, true);
    v->SetChildForceExpand(0, true);
    Node* a = AddChild(group, "A");
    // With height control on, this preferred height decides the result, not the 100 the child was
    // created with.
    a->AddComponent<LayoutElement>()->SetPreferredSize(1, 50);
    Node* b = AddChild(group, "B");
    b->AddComponent<LayoutElement>()->SetPreferredSize(1, 100);
    LayoutRebuilder::RebuildAll();
    // The width is 300 less 5 of padding on each side. B starts at 10 + 50 + 8 = 68.
    ExpectPlaced(a, {5, 10, 290, 50});
    ExpectPlaced(b, {5, 68, 290, 100});
    EXPECT_FLOAT_EQ(v->TotalPreferredSize(1), 10 + 50 + 8 + 100);

    // Force expand shares the spare height: 400 - 168 = 232, 116 each.
    v->SetChildForceExpand(1, true);
    LayoutRebuilder::RebuildAll();
    ExpectPlaced(a, {5, 10, 290, 166});
    // A grows to 50 + 116 = 166, so B starts at 10 + 166 + 8 = 184 and is 100 + 116 = 216 high,
    // ending exactly at 400.
    ExpectPlaced(b, {5, 184, 290, 216});

    // A flexible child takes all of it.
    v->SetChildForceExpand(1, false);
    b->GetComponent<LayoutElement>()->SetFlexibleSize(1, 1);
    LayoutRebuilder::RebuildAll();
    // A is back at 50 high, and B gets its own 100 plus the 232 spare.
    ExpectPlaced(b, {5, 68, 290, 332});
}

TEST_F(LayoutTest, HorizontalLayoutMovesChildrenItDoesNotSize) {
    Node* group = MakeGroup({500, 200});
    auto* h = group->AddComponent<HorizontalLayoutGroup>();
    h->SetSpacing(10);
    h->SetChildAlignment(LayoutGroup::Alignment::MiddleCenter);
    Node* a = AddChild(group, "A", {100, 40});
    Node* b = AddChild(group, "B", {60, 80});
    LayoutRebuilder::RebuildAll();
    // 170 wide in 500: 165 each side; heights keep, centred in 200.
    ExpectPlaced(a, {165, 80, 100, 40});
    // Left is 165 + 100 + 10 = 275, and top is (200 - 80) / 2 = 60.
    ExpectPlaced(b, {275, 60, 60, 80});
}

TEST_F(LayoutTest, ContentSizeFitterFollowsItsLayoutGroup) {
    // The starting height of 10 is far too small, so a fitter that did nothing would be noticed.
    Node* content = MakeGroup({400, 10});
    auto* v = content->AddComponent<VerticalLayoutGroup>();
    v->SetChildControlSize(0, true);
    v->SetChildForceExpand(0, true);
    v->SetSpacing(4);
    content->AddComponent<ContentSizeFitter>()->SetFit(1,
                                                       ContentSizeFitter::FitMode::PreferredSize);
    std::vector<Node*> rows;
    for (int i = 0; i < 5; ++i)
        rows.push_back(AddChild(content, "Row" + std::to_string(i), {0, 50}));
    LayoutRebuilder::RebuildAll();
    // Five rows and four gaps: 250 + 16 = 266. The width has no fit set and stays at 400.
    EXPECT_FLOAT_EQ(content->Rect().Size().y, 5 * 50 + 4 * 4);
    EXPECT_FLOAT_EQ(content->Rect().Size().x, 400);
    // The top edge stays where it was (pivot at the top).
    ExpectPlaced(rows[4], {0, 4 * 54, 400, 50});
    // A hidden row must give up its gap as well as its height, leaving 150 + 8 = 158.
    rows[4]->SetActive(false);
    rows[3]->SetActive(false);
    LayoutRebuilder::RebuildAll();
    EXPECT_FLOAT_EQ(content->Rect().Size().y, 3 * 50 + 2 * 4);
}

TEST_F(LayoutTest, ContentSizeFitterFitsAText) {
    Node* label = MakeNode(canvas, "Label", {500, 500}, {10, 10});
    auto* text = label->AddComponent<Text>();
    // Without wrapping, the preferred width is that of the whole line and does not depend on the
    // node's initial width of 10.
    text->SetWrap(false);
    text->SetText("Hello there");
    label->AddComponent<ContentSizeFitter>()->SetFit(0, ContentSizeFitter::FitMode::PreferredSize);
    label->GetComponent<ContentSizeFitter>()->SetFit(1, ContentSizeFitter::FitMode::PreferredSize);
    LayoutRebuilder::RebuildAll();
    const float w = text->PreferredWidth();
    EXPECT_GT(w, 50);
    EXPECT_FLOAT_EQ(label->Rect().Size().x, w);
    EXPECT_FLOAT_EQ(label->Rect().Size().y, text->PreferredHeight());
    // The longer text must be noticed by the next pass on its own; w still holds the old width for
    // comparison.
    text->SetText("Hello there, and more");
    LayoutRebuilder::RebuildAll();
    EXPECT_GT(label->Rect().Size().x, w);
}

TEST_F(LayoutTest, ForceRebuildTouchesOnlyTheSubtree) {
    Node* first = MakeGroup({400, 400});
    first->AddComponent<VerticalLayoutGroup>();
    Node* a = AddChild(first, "A", {50, 60});
    Node* second = MakeGroup({400, 400});
    second->AddComponent<VerticalLayoutGroup>();
    Node* b = AddChild(second, "B");
    // Read before any layout pass, so if the rebuild of the first group also moved or resized B,
    // the final check would show it.
    const Placed before = Where(b);
    LayoutRebuilder::ForceRebuild(first);
    ExpectPlaced(a, {0, 0, 50, 60});
    ExpectPlaced(b, before);
}

TEST_F(LayoutTest, LayoutFileFields) {
    const char* text = R"({"name": "Grid", "rect": {"size": [700, 400]},
        "components": [{"type": "GridLayoutGroup", "cellSize": [160, 160], "spacing": [12, 12],
                        "constraintCount": 4, "padding": [1, 2, 3, 4], "childAlignment": "MiddleCenter"},
                       {"type": "ContentSizeFitter", "horizontal": "unconstrained", "vertical": "preferred"},
                       {"type": "LayoutElement", "preferredWidth": 33, "flexibleHeight": 2}]})";
    Node* n = LayoutLoader::InstantiateText(text, canvas, "grid.json");
    auto* g = n->GetComponent<GridLayoutGroup>();
    ASSERT_NE(g, nullptr);
    // The layout text gives a constraintCount but no constraint, and a fixed column count is what
    // results.
    EXPECT_EQ(g->GetConstraint(), GridLayoutGroup::Constraint::FixedColumnCount);
    EXPECT_EQ(g->ConstraintCount(), 4);
    EXPECT_EQ(g->CellSize(), Vec2(160, 160));
    EXPECT_EQ(g->ChildAlignment(), LayoutGroup::Alignment::MiddleCenter);
    EXPECT_FLOAT_EQ(g->GetPadding().bottom, 4);
    auto* f = n->GetComponent<ContentSizeFitter>();
    EXPECT_EQ(f->Fit(0), ContentSizeFitter::FitMode::Unconstrained);
    EXPECT_EQ(f->Fit(1), ContentSizeFitter::FitMode::PreferredSize);
    EXPECT_FLOAT_EQ(n->GetComponent<LayoutElement>()->PreferredSize(0), 33);
    EXPECT_FLOAT_EQ(n->GetComponent<LayoutElement>()->FlexibleSize(1), 2);

    // Empties the log so that the checks below can match only messages from the bad layout.
    Log::Clear();
    LayoutLoader::InstantiateText(
        R"({"name": "Bad", "components": [{"type": "GridLayoutGroup", "padding": "wide", "startCorner": "Middle"}]})",
        canvas, "bad.json");
    EXPECT_TRUE(Log::Contains(
        "bad.json: Canvas/Bad: GridLayoutGroup.padding: should be a number or four numbers"));
    // Both bad values are reported from a single load, so one of them does not stop the other from
    // being read.
    EXPECT_TRUE(Log::Contains("bad.json: unknown start corner 'Middle'"));
}

}  // namespace
