/*
 * Checks that layout text becomes a node tree with working components and that faulty input is
 * reported. InstantiateText reads the JSON, Configure fills a Binder from its own fields, and
 * Awake runs after that, so a test can ask the component what it saw when it woke. The fixture
 * empties the world and the log first, because both outlive a single test and the assertions
 * search the log.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// A component with a field bound to a child by name and a plain value.
class Binder : public Component {
public:
    void Configure(const nlohmann::json& f, LayoutBinder& b) override {
        target = b.FindNode(f, "target");
        // The fallback -1 differs from the member's initial 0, so a missing count can be told from
        // a Configure that never ran.
        count = LayoutBinder::Int(f, "count", -1);
    }
    void Awake() override { awokeWithTarget = target != nullptr; }
    Node* target = nullptr;
    int count = 0;
    bool awokeWithTarget = false;
};
MIMBREL_REGISTER_COMPONENT(Binder)

class LayoutLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        World::Reset();
        Log::Clear();
    }
    void TearDown() override { World::Reset(); }
};

TEST_F(LayoutLoaderTest, BuildsTreeBindsFieldsBeforeWaking) {
    const char* text = R"({"name": "Root", "components": [{"type": "Binder", "target": "Deep", "count": 3}],
        "children": [{"name": "A", "active": false, "children": [{"name": "Deep"}]},
                     {"name": "B", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [5, 5]}}]})";
    Node* root = LayoutLoader::InstantiateText(text, nullptr, "test.json");
    ASSERT_NE(root, nullptr);
    auto* b = root->GetComponent<Binder>();
    ASSERT_NE(b, nullptr);
    // Deep sits below the inactive A, so the lookup has to reach hidden nodes and deeper levels,
    // not just the root's children.
    EXPECT_EQ(b->target, root->Find("A/Deep"));
    EXPECT_EQ(b->count, 3);
    EXPECT_TRUE(b->awokeWithTarget);
    EXPECT_FALSE(root->FindChild("A")->ActiveSelf());
    EXPECT_EQ(root->FindChild("B")->Rect().OffsetMin(), Vec2(5, 5));
}

TEST_F(LayoutLoaderTest, BadInputIsLoggedAndSkipped) {
    EXPECT_EQ(LayoutLoader::InstantiateText("{not json", nullptr, "broken.json"), nullptr);
    EXPECT_TRUE(Log::Contains("broken.json: layout does not parse"));

    Node* n = LayoutLoader::InstantiateText(
        R"({"name": "X", "components": [{"type": "NoSuchThing"}, {"type": "Binder", "target": "Missing"}]})",
        nullptr, "odd.json");
    ASSERT_NE(n, nullptr);
    EXPECT_TRUE(Log::Contains("odd.json: unknown component 'NoSuchThing'"));
    EXPECT_TRUE(Log::Contains("odd.json: no node named 'Missing'"));
    // The missing target does not cost the node its Binder, nor does the unknown component listed
    // before it.
    EXPECT_NE(n->GetComponent<Binder>(), nullptr);
}

}  // namespace
