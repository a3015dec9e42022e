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
    const char* text =
        R"({"name": "Root", "components": [{"type": "Binder", "target": "Deep", "count": 3}],
        "children": [{"name": "A", "active": false, "children": [{"name": "Deep"}]},
                     {"name": "B", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [5, 5]}}]})";
    Node* root = LayoutLoader::InstantiateText(text, nullptr, "test.json");
    ASSERT_NE(root, nullptr);
    auto* b = root->GetComponent<Binder>();
    ASSERT_NE(b, nullptr);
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
    EXPECT_NE(n->GetComponent<Binder>(), nullptr);
}

}  // namespace

namespace {

TEST_F(LayoutLoaderTest, IncludesReadyMadeLayoutsWithOverrides) {
    LayoutLoader::SetIncludeSource([](const std::string& name) -> std::optional<nlohmann::json> {
        if (name != "entities/Figure") return std::nullopt;
        return nlohmann::json::parse(
            R"({"name": "Figure", "components": [{"type": "Binder", "target": "Arm", "count": 1}],
                "children": [{"name": "Arm"}]})");
    });
    Node* n = LayoutLoader::InstantiateText(
        R"({"name": "Root", "children": [{"include": "entities/Figure", "name": "Editing",
            "active": false, "children": [{"name": "Extra"}]}, {"include": "entities/Missing"}]})",
        nullptr, "scene.json");
    LayoutLoader::SetIncludeSource(nullptr);
    ASSERT_NE(n, nullptr);
    Node* editing = n->FindChild("Editing");
    ASSERT_NE(editing, nullptr);
    EXPECT_FALSE(editing->ActiveSelf());
    ASSERT_EQ(editing->ChildCount(), 2u);
    EXPECT_EQ(editing->Child(0)->Name(), "Arm");
    EXPECT_EQ(editing->Child(1)->Name(), "Extra");
    EXPECT_EQ(editing->GetComponent<Binder>()->target, editing->Child(0));
    EXPECT_EQ(n->ChildCount(), 1u);
    EXPECT_TRUE(Log::Contains("scene.json: included layout 'entities/Missing' not found"));
}

}  // namespace
