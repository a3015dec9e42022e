/*
 * Loads layouts from JSON text and checks the resulting nodes, the bound component fields and the
 * logged complaints. The loader builds the tree, hands each component its fields through Configure
 * and then wakes it, and Binder records what it saw on the way. Most mistakes in a layout are
 * logged with file name and node path while the rest is still built; text that does not parse
 * yields no node at all. World and Log are shared between tests, so the fixture clears them first.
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
    // The fallback -1 lets a test tell a missing or rejected count from one that was read.
    void Configure(const nlohmann::json& f, LayoutBinder& b) override {
        target = b.FindNode(f, "target");
        count = LayoutBinder::Int(f, "count", -1);
    }
    // The target starts as null, so this becomes true just when Configure has bound it before
    // Awake runs.
    void Awake() override { awokeWithTarget = target != nullptr; }
    Node* target = nullptr;
    int count = 0;
    bool awokeWithTarget = false;
};
// Registration lets a layout name this type. The field list below is what the loader checks keys
// against; its last entry makes label required, although Configure never reads it.
MIMBREL_REGISTER_COMPONENT(Binder)
MIMBREL_LAYOUT_FIELDS(Binder, "", {{"target", Node}, {"count", Integer}, {"label", Text, true}})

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
        R"({"name": "Root", "components": [{"type": "Binder", "target": "Deep", "count": 3, "label": "a"}],
        "children": [{"name": "A", "active": false, "children": [{"name": "Deep"}]},
                     {"name": "B", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [5, 5]}}]})";
    Node* root = LayoutLoader::InstantiateText(text, nullptr, "test.json");
    ASSERT_NE(root, nullptr);
    auto* b = root->GetComponent<Binder>();
    ASSERT_NE(b, nullptr);
    // Deep lies below the inactive node A and is listed after the component that refers to it, so
    // binding has to wait for the whole tree and must look into inactive branches.
    EXPECT_EQ(b->target, root->Find("A/Deep"));
    EXPECT_EQ(b->count, 3);
    EXPECT_TRUE(b->awokeWithTarget);
    EXPECT_FALSE(root->FindChild("A")->ActiveSelf());
    EXPECT_EQ(root->FindChild("B")->Rect().OffsetMin(), Vec2(5, 5));
}

TEST_F(LayoutLoaderTest, BadInputIsLoggedAndSkipped) {
    // Broken JSON leaves nothing to build from, so the result is null.
    EXPECT_EQ(LayoutLoader::InstantiateText("{not json", nullptr, "broken.json"), nullptr);
    EXPECT_TRUE(Log::Contains("broken.json: layout does not parse"));

    Node* n = LayoutLoader::InstantiateText(
        R"({"name": "X", "components": [{"type": "NoSuchThing"}, {"type": "Binder", "target": "Missing", "label": "a"}]})",
        nullptr, "odd.json");
    ASSERT_NE(n, nullptr);
    EXPECT_TRUE(Log::Contains("odd.json: X: unknown component 'NoSuchThing'"));
    EXPECT_TRUE(Log::Contains("odd.json: X: no node named 'Missing'"));
    // The unknown type is passed over, and the Binder after it is still added even though its
    // target was not found.
    EXPECT_NE(n->GetComponent<Binder>(), nullptr);
}

TEST_F(LayoutLoaderTest, FieldsAreCheckedAgainstTheirDeclarationWithFileAndPath) {
    struct Case {
        const char* component;
        const char* expectedLog;
        // The value expected after loading: -1 where count itself was misspelt or of the wrong
        // type, 4 where the complaint concerns another key.
        int count;
    };
    const Case cases[] = {
        {R"({"type": "Binder", "cont": 3, "label": "a"})", "f.json: P/Q: Binder.cont: unknown key",
         -1},
        {R"({"type": "Binder", "count": "3", "label": "a"})",
         "f.json: P/Q: Binder.count: should be a whole number", -1},
        {R"({"type": "Binder", "count": 2.5, "label": "a"})",
         "f.json: P/Q: Binder.count: should be a whole number", -1},
        {R"({"type": "Binder", "count": 4})", "f.json: P/Q: Binder.label: is required", 4},
        {R"({"type": "Binder", "count": 4, "label": "a", "enabled": 1})",
         "f.json: P/Q: Binder.enabled: should be a boolean", 4},
    };
    for (const Case& c : cases) {
        // Without this a message left by the previous case could satisfy the checks.
        Log::Clear();
        // The component is put on Q below P so that the path in the message has two parts. The
        // misspelt rect key rides along in every case to show that both problems are reported.
        const std::string text = std::string(R"({"name": "P", "children": [{"name": "Q", )") +
                                 R"("rect": {"poss": [1, 2]}, "components": [)" + c.component +
                                 "]}]}";
        Node* root = LayoutLoader::InstantiateText(text, nullptr, "f.json");
        ASSERT_NE(root, nullptr) << c.component;
        auto* b = root->FindChild("Q")->GetComponent<Binder>();
        ASSERT_NE(b, nullptr) << c.component;
        EXPECT_TRUE(Log::Contains(c.expectedLog)) << c.component;
        EXPECT_TRUE(Log::Contains("f.json: P/Q: rect.poss: unknown key")) << c.component;
        EXPECT_EQ(b->count, c.count) << c.component;
        World::Reset();
    }
}

}  // namespace

namespace {

TEST_F(LayoutLoaderTest, IncludesReadyMadeLayoutsWithOverrides) {
    // The source is asked by name and answers nullopt for a layout it does not have.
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
    // Removed before the first assertion, because a failing ASSERT leaves the test and the source
    // would stay installed for later ones.
    LayoutLoader::SetIncludeSource(nullptr);
    ASSERT_NE(n, nullptr);
    Node* editing = n->FindChild("Editing");
    ASSERT_NE(editing, nullptr);
    EXPECT_FALSE(editing->ActiveSelf());
    // Children written beside the include are added after those of the included layout, so Arm
    // stays first and Extra follows.
    ASSERT_EQ(editing->ChildCount(), 2u);
    EXPECT_EQ(editing->Child(0)->Name(), "Arm");
    EXPECT_EQ(editing->Child(1)->Name(), "Extra");
    // The name Arm is resolved inside the included layout, on the node that was renamed to
    // Editing.
    EXPECT_EQ(editing->GetComponent<Binder>()->target, editing->Child(0));
    // The missing include leaves no empty node behind.
    EXPECT_EQ(n->ChildCount(), 1u);
    EXPECT_TRUE(Log::Contains("scene.json: included layout 'entities/Missing' not found"));
}

}  // namespace
