/*
 * Checks that the tool rejects layout fields that its components do not declare, and that the
 * message gives file, position, node path and key. Each case is the same good scene with one piece
 * of text replaced, built together with an unchanged panel that the scene includes. The expected
 * columns are tied to the exact spacing of kScene.
 */
#include <gtest/gtest.h>

#include <string>

#include "ContentFolder.h"

namespace {

// A scene that includes a panel; a toggle of the scene names a node inside the panel, and one
// of the panel names a node of the scene around it.
const char* const kPanel =
    R"({"name": "Panel", "children": [{"name": "Check", "components": [{"type": "Image"},)"
    R"( {"type": "Toggle", "graphic": "Box"}]}]})";
const char* const kScene = R"({"roots": [{"name": "Scene", "children": [
  {"include": "ui/Panel", "name": "Options"},
  {"name": "Box", "components": [
    {"type": "Toggle", "graphic": "Check", "isOn": true},
    {"type": "Image", "color": "#FFFFFF", "raycastTarget": false}]}]}]})";

// Changes the first match only. If `from` does not occur, `find` gives npos and `replace` throws
// std::out_of_range, so a case cannot silently run on unchanged text.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

TEST(LayoutFieldCheckerTest, RejectsWhatNoComponentDeclaresWithFileNodeAndKey) {
    struct Case {
        const char* what;
        std::string scene;
        // Empty: the layouts are good and the build succeeds.
        std::string expected;
    };
    const std::string scene = kScene;
    // Unknown keys and badly typed values are placed at the key, such as "isOn" at column 44; an
    // unknown node name or component type is placed at the value. The "Bin" case has no line,
    // because the name that fails is written in the panel while the error belongs to the scene.
    const Case cases[] = {
        {"fields naming nodes of an included layout", scene, ""},
        {"a misspelled key", Replace(scene, "\"raycastTarget\"", "\"raycastTraget\""),
         "Scene.json:5:43: error: Scene/Box: Image.raycastTraget: unknown key"},
        {"a value of the wrong type", Replace(scene, "\"isOn\": true", "\"isOn\": \"yes\""),
         "Scene.json:4:44: error: Scene/Box: Toggle.isOn: should be a boolean"},
        {"a colour that is not one", Replace(scene, "#FFFFFF", "white"),
         "Scene.json:5:23: error: Scene/Box: Image.color: should be a colour"},
        {"a field that names no node", Replace(scene, "\"Check\"", "\"Checkmark\""),
         "Scene.json:4:35: error: Scene/Box: Toggle.graphic: names no node (\"Checkmark\")"},
        {"an unknown component type", Replace(scene, "\"Toggle\"", "\"Toggel\""),
         "Scene.json:4:14: error: Scene/Box: type: unknown component type \"Toggel\""},
        {"an included panel naming a node its scene lacks", Replace(scene, "\"Box\"", "\"Bin\""),
         "Scene.json: error: Scene/Options/Check: Toggle.graphic: names no node (\"Box\", "
         "written in ui/Panel)"},
        {"an include of no layout", Replace(scene, "ui/Panel", "ui/Panle"),
         "Scene.json:2:4: error: Scene/Options: include: names no layout (\"ui/Panle\")"},
        {"an unknown key of a node's rectangle",
         Replace(scene, "\"name\": \"Box\",", "\"name\": \"Box\", \"rect\": {\"poss\": [0, 0]},"),
         "Scene.json:3:28: error: Scene/Box: rect.poss: unknown key"},
    };
    for (const Case& c : cases) {
        ContentFolder folder;
        folder.Write("layouts/ui/Panel.json", kPanel);
        folder.Write("layouts/scenes/Scene.json", c.scene);
        // The ui group covers layouts/scenes as well as layouts/ui. No art is needed, since no
        // Image here names a sprite.
        ContentFolder::Run run = folder.Build("ui");
        if (c.expected.empty()) {
            EXPECT_EQ(run.exitCode, 0) << c.what << "\n" << run.output;
            continue;
        }
        EXPECT_EQ(run.exitCode, 1) << c.what << "\n" << run.output;
        EXPECT_NE(run.output.find(c.expected), std::string::npos)
            << c.what << ": expected \"" << c.expected << "\" in\n"
            << run.output;
    }
}

}  // namespace
