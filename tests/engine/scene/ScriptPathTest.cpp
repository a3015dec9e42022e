#include <gtest/gtest.h>

#include <map>

#include "engine/scene/Node.h"
#include "engine/scene/ScriptPath.h"
#include "engine/scene/World.h"

namespace {

using engine::Node;

// Root
//   Pool (hidden)            a pooled widget that still carries an old name
//     Item_1
//   List
//     Row
//       Item_1
//   EditMenu (hidden)
//     Bar
//       SaveButton
//   Popup
//     Panel
//       YesButton
//     EditMenu              a shown node of the same name after a hidden one
//       Tools
//         SaveButton
//     Item_1                a second shown node of one name
class ScriptPathTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::World::Reset();
        Node* root = Make("Root", nullptr);
        Make("PoolItem", Make("Pool", root), "Item_1")->Parent()->SetActive(false);
        Make("ListItem", Make("Row", Make("List", root)), "Item_1");
        Node* hiddenMenu = Make("HiddenMenu", root, "EditMenu");
        Make("HiddenSave", Make("Bar", hiddenMenu), "SaveButton");
        hiddenMenu->SetActive(false);
        Node* popup = Make("Popup", root);
        Make("YesButton", Make("Panel", popup));
        Make("ShownSave", Make("Tools", Make("ShownMenu", popup, "EditMenu")), "SaveButton");
        Make("SecondItem", popup, "Item_1");
    }
    void TearDown() override { engine::World::Reset(); }

    // Creates a node called `name` (or `key` when no name is given), kept under `key`.
    Node* Make(const std::string& key, Node* parent, const std::string& name = "") {
        Node* n = Node::Create(name.empty() ? key : name, parent);
        nodes[key] = n;
        return n;
    }

    std::map<std::string, Node*> nodes;
};

TEST_F(ScriptPathTest, EachStepPrefersAShownNodeBelowTheLastOne) {
    const std::pair<std::string, std::string> cases[] = {
        {"//Item_1", "ListItem"},
        {"//Pool/Item_1", "PoolItem"},
        {"//List/Item_1", "ListItem"},
        {"//Root/Item_1", "ListItem"},
        {"//EditMenu", "ShownMenu"},
        {"//EditMenu/SaveButton", "ShownSave"},
        {"//Bar/SaveButton", "HiddenSave"},
        {"//SaveButton", "ShownSave"},
        {"//Popup/YesButton", "YesButton"},
        {"//Root/Popup/Panel/YesButton", "YesButton"},
        {"Root/Popup/Panel/YesButton", "YesButton"},
        {"//Panel/Panel", ""},
        {"//List/SaveButton", ""},
        {"//Nothing", ""},
        {"//", ""},
        {"//Popup//YesButton", ""},
        {"//Item_1[1]", "ListItem"},
        {"//Item_1[2]", "SecondItem"},
        {"//Root/Item_1[2]", "SecondItem"},
        {"//Popup/Item_1[1]", "SecondItem"},
        {"//Item_1[3]", ""},
        {"//Pool/Item_1[1]", "PoolItem"},
        {"//Pool/Item_1[2]", ""},
        {"//EditMenu[2]", ""},
        {"//EditMenu[1]/SaveButton", "ShownSave"},
        {"//Item_1[0]", ""},
        {"//Item_1[x]", ""},
        {"//Item_1[]", ""},
        {"//[2]", ""},
    };
    for (const auto& [path, key] : cases) {
        Node* found = engine::ScriptPath::Find(path);
        EXPECT_EQ(found, key.empty() ? nullptr : nodes.at(key))
            << path << " found " << (found ? found->Path() : "nothing");
    }
}

}  // namespace
