/*
 * Checks the tree of nodes and the hooks its components receive as the tree changes. Small
 * components write their hooks into a journal owned by the fixture, the tests run the world's
 * phases by hand, and the journal is compared as a whole, so a missing, extra or misplaced call
 * fails. Further tests cover weak handles, searches, sibling order and a scene change. The world
 * is one shared instance, so it is reset before and after each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

using namespace engine;

namespace {

// Records every hook it receives into a shared journal.
class Recorder : public Component {
  public:
    // Keeps a plain pointer to the journal, which must therefore outlive the component.
    Recorder(std::vector<std::string>* j, std::string tag) : journal(j), name(std::move(tag)) {}
    void Awake() override { journal->push_back(name + ".Awake"); }
    void OnEnable() override { journal->push_back(name + ".OnEnable"); }
    void Start() override { journal->push_back(name + ".Start"); }
    void Update() override { journal->push_back(name + ".Update"); }
    void FixedUpdate() override { journal->push_back(name + ".FixedUpdate"); }
    void LateUpdate() override { journal->push_back(name + ".LateUpdate"); }
    void OnDisable() override { journal->push_back(name + ".OnDisable"); }
    void OnDestroy() override { journal->push_back(name + ".OnDestroy"); }

  private:
    std::vector<std::string>* journal;
    std::string name;
};

// Destroys a node at once when it wakes.
class Destroyer : public Component {
  public:
    // Takes the address of the test's pointer and reads it only on waking, so that variable must
    // still exist when the node is first shown.
    explicit Destroyer(Node** t) : target(t) {}
    void Awake() override { Node::DestroyImmediate(*target); }

  private:
    Node** target;
};

class SceneGraphTest : public ::testing::Test {
  protected:
    void SetUp() override { World::Reset(); }
    void TearDown() override { World::Reset(); }
    std::vector<std::string> journal;
};

TEST_F(SceneGraphTest, LifecycleRunsInOrderAndFollowsShownState) {
    Node* n = Node::Create("A");
    n->AddComponent<Recorder>(&journal, "a");
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    journal.clear();
    World::Instance().RunFixedStep();  // not started yet: no fixed step
    // Start is held back until the first update and runs right before it; from then on fixed steps
    // reach the component too.
    World::Instance().RunUpdate();
    World::Instance().RunLateUpdate();
    World::Instance().RunFixedStep();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate", "a.FixedUpdate"}));
    journal.clear();
    n->SetActive(false);
    World::Instance().RunUpdate();
    n->SetActive(true);
    // The update between the two calls leaves no entry because the node is hidden, and showing it
    // again repeats OnEnable but not Awake.
    EXPECT_EQ(journal, (std::vector<std::string>{"a.OnDisable", "a.OnEnable"}));
    journal.clear();
    Node::Destroy(n);
    EXPECT_TRUE(journal.empty()) << "destroy is deferred to the end of the frame";
    World::Instance().RunEndOfFrame();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
}

// Counts its updates into a shared journal by name; stops recording others.
class UpdateTag : public Component {
  public:
    UpdateTag(std::vector<std::string>* j, std::string tag) : journal(j), name(std::move(tag)) {}
    void Update() override { journal->push_back(name); }

  private:
    std::vector<std::string>* journal;
    std::string name;
};

TEST_F(SceneGraphTest, FrameHooksFollowEveryTreeChangeBetweenFrames) {
    // Frames with no change in between run from the list the first one made; each change below
    // comes after such a frame and must show in the next one.
    Node* root = Node::Create("Root");
    Node* a = Node::Create("A", root);
    Node* b = Node::Create("B", root);
    a->AddComponent<UpdateTag>(&journal, "a");
    UpdateTag* bTag = b->AddComponent<UpdateTag>(&journal, "b");
    // Filled in by the step that adds C; the steps capture it by reference, so the later ones see
    // the node and not null.
    Node* c = nullptr;
    struct Step {
        const char* change;
        std::function<void()> apply;
        std::vector<std::string> updated;
    };
    // Each step starts from the tree the one before left. Moving C under A keeps the order b, a,
    // c, because a parent updates before its children and A is the last of the two left under the
    // root. That C really moved shows in the next step, where hiding A silences both. Destroying A
    // takes C with it.
    const std::vector<Step> steps = {
        {"none", [] {}, {"a", "b"}},
        {"a hidden", [&] { a->SetActive(false); }, {"b"}},
        {"a shown", [&] { a->SetActive(true); }, {"a", "b"}},
        {"b disabled", [&] { bTag->SetEnabled(false); }, {"a"}},
        {"b enabled", [&] { bTag->SetEnabled(true); }, {"a", "b"}},
        {"b moved first", [&] { b->SetSiblingIndex(0); }, {"b", "a"}},
        {"c added",
         [&] {
             c = Node::Create("C", root);
             c->AddComponent<UpdateTag>(&journal, "c");
         },
         {"b", "a", "c"}},
        {"c under a", [&] { c->SetParent(a); }, {"b", "a", "c"}},
        {"a's subtree hidden", [&] { a->SetActive(false); }, {"b"}},
        {"a shown again", [&] { a->SetActive(true); }, {"b", "a", "c"}},
        {"a destroyed",
         [&] {
             Node::Destroy(a);
             World::Instance().RunEndOfFrame();
         },
         {"b"}},
        {"root hidden", [&] { root->SetActive(false); }, {}},
    };
    for (const Step& step : steps) {
        // Makes the list from the tree before the change; the entries it writes are thrown away
        // before the frame that counts.
        World::Instance().RunUpdate();
        step.apply();
        journal.clear();
        World::Instance().RunUpdate();
        EXPECT_EQ(journal, step.updated) << "after: " << step.change;
    }
}

TEST_F(SceneGraphTest, HiddenNodeWakesOnlyWhenFirstShown) {
    Node* parent = Node::Create("P");
    parent->SetActive(false);
    Node* child = Node::Create("C", parent);
    child->AddComponent<Recorder>(&journal, "c");
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
}

TEST_F(SceneGraphTest, AHookDestroyingPartOfTheSubtreeBeingShownLeavesTheRestWaking) {
    struct Case {
        const char* name;
        // 0: the hidden parent, 1: the child after the destroying one.
        int destroyed;
        std::vector<std::string> expected;
    };
    // The nodes of the subtree all wake before the first one is enabled. In the first case B is
    // gone before its turn and leaves no entry. In the second the parent goes with its children: A
    // has woken but was not enabled, so it gets OnDestroy without OnDisable, and C, which never
    // woke, gets nothing.
    const Case cases[] = {
        {"a later sibling", 1, {"a.Awake", "c.Awake", "a.OnEnable", "c.OnEnable"}},
        {"the subtree's root", 0, {"a.Awake", "a.OnDestroy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole test, so each case clears the world itself.
        World::Reset();
        journal.clear();
        Node* parent = Node::Create("P");
        parent->SetActive(false);
        Node* a = Node::Create("A", parent);
        Node* b = Node::Create("B", parent);
        Node* last = Node::Create("C", parent);
        Node* target = c.destroyed == 0 ? parent : b;
        // Added before the destroyer, so its Awake is recorded before the target goes.
        a->AddComponent<Recorder>(&journal, "a");
        a->AddComponent<Destroyer>(&target);
        b->AddComponent<Recorder>(&journal, "b");
        last->AddComponent<Recorder>(&journal, "c");
        parent->SetActive(true);
        EXPECT_EQ(journal, c.expected);
    }
}

TEST_F(SceneGraphTest, WeakHandleReadsNoneAfterDestroy) {
    Node* n = Node::Create("A");
    auto* r = n->AddComponent<Recorder>(&journal, "a");
    WeakHandle<Recorder> hr(r);
    WeakHandle<Node> hn(n);
    EXPECT_EQ(hr.Get(), r);
    // Handles taken later share the liveness of the first ones.
    WeakHandle<Recorder> laterR(r);
    WeakHandle<Node> laterN(n);
    Node::Destroy(n);
    EXPECT_TRUE(hn) << "still there until the end of the frame";
    World::Instance().RunEndOfFrame();
    EXPECT_FALSE(hr);
    EXPECT_FALSE(hn);
    EXPECT_FALSE(laterR);
    EXPECT_FALSE(laterN);
}

TEST_F(SceneGraphTest, FindsByNamePathAndClass) {
    Node* root = Node::Create("Root");
    Node* a = Node::Create("A", root);
    Node* b = Node::Create("B", a);
    b->SetActive(false);
    b->AddComponent<Recorder>(&journal, "b");
    EXPECT_EQ(root->Find("A/B"), b);
    EXPECT_EQ(root->Find("A/X"), nullptr);
    EXPECT_EQ(root->FindDescendant("B"), b);
    // A path may start with // to search at any depth, with Untitled in front of the root's name,
    // or with the root's name itself. The first two find B although it is hidden.
    EXPECT_EQ(World::Instance().FindByPath("//B"), b);
    EXPECT_EQ(World::Instance().FindByPath("Untitled/Root/A/B"), b);
    EXPECT_EQ(World::Instance().FindByPath("Root/A"), a);
    // The flag says whether hidden nodes count, and the only recorder sits on a hidden one.
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(false).size(), 0u);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 1u);
    EXPECT_EQ(World::Instance().FindObjectsOfType<Recorder>(true).size(), 1u);
}

TEST_F(SceneGraphTest, SiblingOrderAndReparenting) {
    Node* root = Node::Create("Root");
    Node* a = Node::Create("A", root);
    Node* b = Node::Create("B", root);
    Node* c = Node::Create("C", root);
    a->SetAsLastSibling();
    EXPECT_EQ(root->Child(0), b);
    EXPECT_EQ(root->Child(2), a);
    c->SetParent(b);
    EXPECT_EQ(root->ChildCount(), 2u);
    EXPECT_EQ(c->Parent(), b);
    b->SetParent(c);  // a cycle is refused
    EXPECT_EQ(b->Parent(), root);
    EXPECT_TRUE(Log::Contains("cannot become a child of its own descendant"));
}

TEST_F(SceneGraphTest, SurvivorsKeepThroughSceneChange) {
    // Answers for each scene name with an empty object, so a node still there after the load was
    // carried over.
    World::Instance().SetSceneSource([](const std::string&, std::string& text) {
        text = "{}";
        return true;
    });
    Node* keep = Node::Create("Keep");
    keep->DontDestroyOnLoad();
    WeakHandle<Node> hKeep(keep);
    WeakHandle<Node> hGone(Node::Create("Gone"));
    EXPECT_TRUE(World::Instance().LoadScene("Next"));
    EXPECT_TRUE(hKeep);
    EXPECT_TRUE(hKeep->SurvivesSceneChange());
    // The old scene's nodes go during the load itself, with no end of frame needed.
    EXPECT_FALSE(hGone);
    EXPECT_EQ(World::Instance().ActiveScene()->Name(), "Next");
}

}  // namespace
