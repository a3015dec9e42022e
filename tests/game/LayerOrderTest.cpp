#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The game's folders from the bottom up: a folder may include itself, the engine and the
// folders before it, never one after it. The README's folder layout gives the same order.
const std::vector<std::string> GameLayers = {
    "core",  "data",      "persistence", "platform",   "character", "app",
    "scene", "editor_ui", "economy",     "friendship", "minigame",  "automation",
};

// Where `folder` stands in the order, or -1 for a folder the order does not know.
int LayerOf(const std::string& folder) {
    auto it = std::find(GameLayers.begin(), GameLayers.end(), folder);
    return it == GameLayers.end() ? -1 : static_cast<int>(it - GameLayers.begin());
}

// One include line that breaks the order.
struct WrongInclude {
    std::string file;
    int line = 0;
    std::string text;
};

// Every quoted include of the files below `root` whose first path step is not allowed from the
// including file's own first folder below `root`. `allowed(from, to)` decides.
template <typename Allowed>
std::vector<WrongInclude> FindWrongIncludes(const fs::path& root, Allowed allowed) {
    static const std::regex includeLine(R"(^\s*#\s*include\s*"([A-Za-z_]+)/)");
    std::vector<WrongInclude> wrong;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        const std::string from = fs::relative(entry.path(), root).begin()->string();
        std::ifstream in(entry.path());
        std::string text;
        int number = 0;
        while (std::getline(in, text)) {
            ++number;
            std::smatch match;
            if (!std::regex_search(text, match, includeLine)) continue;
            if (!allowed(from, match[1].str()))
                wrong.push_back(
                    {fs::relative(entry.path(), root.parent_path()).string(), number, text});
        }
    }
    return wrong;
}

std::string Describe(const std::vector<WrongInclude>& wrong) {
    std::string out;
    for (const auto& w : wrong) out += w.file + ":" + std::to_string(w.line) + ": " + w.text + "\n";
    return out;
}

}  // namespace

TEST(LayerOrderTest, EveryGameFolderIsInTheOrder) {
    for (const auto& entry : fs::directory_iterator(fs::path(MIMBREL_TEST_SOURCE_DIR) / "src")) {
        if (!entry.is_directory()) continue;
        EXPECT_GE(LayerOf(entry.path().filename().string()), 0)
            << "src/" << entry.path().filename().string()
            << " has no place in the layer order of the game";
    }
}

TEST(LayerOrderTest, GameFoldersIncludeOnlyTheFoldersBelowThem) {
    const auto wrong =
        FindWrongIncludes(fs::path(MIMBREL_TEST_SOURCE_DIR) / "src",
                          [](const std::string& from, const std::string& to) {
                              if (to == "engine") return true;
                              const int fromLayer = LayerOf(from);
                              const int toLayer = LayerOf(to);
                              return fromLayer >= 0 && toLayer >= 0 && toLayer <= fromLayer;
                          });
    EXPECT_TRUE(wrong.empty()) << "includes against the layer order:\n" << Describe(wrong);
}

TEST(LayerOrderTest, TheEngineIncludesOnlyItself) {
    const auto wrong =
        FindWrongIncludes(fs::path(MIMBREL_TEST_SOURCE_DIR) / "engine",
                          [](const std::string&, const std::string& to) { return to == "engine"; });
    EXPECT_TRUE(wrong.empty()) << "engine files including game code:\n" << Describe(wrong);
}
