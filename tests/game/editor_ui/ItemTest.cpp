/*
 * Follows one item widget whose marks are child nodes found by name, from before its first listing
 * until one of them is destroyed.
 */
#include <gtest/gtest.h>

#include "editor_ui/Item.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

using engine::Node;

namespace {

class ItemTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::World::Reset(); }
    void TearDown() override { engine::World::Reset(); }
};

TEST_F(ItemTest, MarksFollowTheWidgetsChildrenWhileNodesComeAndGo) {
    Node* widget = Node::Create("Widget");
    Node* selected = Node::Create(Item::SelectedName, widget);
    Node* newMark = Node::Create(Item::NewMarkName, widget);
    auto* item = widget->AddComponent<Item>();
    EXPECT_EQ(item->Selected(), nullptr) << "no marks before the first listing";
    // The marks are looked up by this call and not when the component is added. The id 7 also
    // gives the node its name, Item_7, by which a widget can be found.
    item->Initialize(0, 7, "", false);
    EXPECT_EQ(widget->Name(), "Item_7");
    EXPECT_EQ(item->NewMark(), newMark);
    EXPECT_EQ(item->CookieMark_01(), nullptr) << "missing from this widget";
    // A node destroyed elsewhere leaves the marks as they were.
    Node::DestroyImmediate(Node::Create("Elsewhere"));
    EXPECT_EQ(item->Selected(), selected);
    // A destroyed mark reads as missing; the others stay.
    Node::DestroyImmediate(newMark);
    EXPECT_EQ(item->NewMark(), nullptr);
    // Must cope with a destroyed mark and one that never existed, and still hide the selection
    // mark that remains.
    item->ResetStatus();
    EXPECT_FALSE(selected->ActiveSelf());
    item->SetSelectedShown(true);
    EXPECT_TRUE(selected->ActiveSelf());
}

}  // namespace
