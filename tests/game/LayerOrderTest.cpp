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
    "core",     "data",     "persistence", "platform", "character",
    "app",      "scene",    "editor_ui",   "economy",  "friendship",
    "minigame", "pictures", "cloud",       "options",  "automation",
};

// The engine's folders from the bottom up, under the same rule.
const std::vector<std::string> EngineLayers = {
    "core", "scene",     "layout", "assets",  "render",   "tween", "audio",
    "anim", "particles", "input",  "widgets", "services", "app",
};

// Where `folder` stands in `layers`, or -1 for a folder the order does not know.
int LayerOf(const std::vector<std::string>& layers, const std::string& folder) {
    auto it = std::find(layers.begin(), layers.end(), folder);
    return it == layers.end() ? -1 : static_cast<int>(it - layers.begin());
}

// True when a file of `from` may include one of `to` under `layers`.
bool IsBelowOrSame(const std::vector<std::string>& layers, const std::string& from,
                   const std::string& to) {
    const int fromLayer = LayerOf(layers, from);
    const int toLayer = LayerOf(layers, to);
    return fromLayer >= 0 && toLayer >= 0 && toLayer <= fromLayer;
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
std::vector<WrongInclude> FindWrongIncludes(const fs::path& root, Allowed allowed,
                                            const std::regex& includeLine) {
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

// The first folder of a quoted include path.
const std::regex FirstStep(R"(^\s*#\s*include\s*"([A-Za-z_]+)/)");
// The folder below "engine/" of a quoted include path.
const std::regex EngineStep(R"(^\s*#\s*include\s*"engine/([A-Za-z_]+)/)");

std::string Describe(const std::vector<WrongInclude>& wrong) {
    std::string out;
    for (const auto& w : wrong) out += w.file + ":" + std::to_string(w.line) + ": " + w.text + "\n";
    return out;
}

}  // namespace

TEST(LayerOrderTest, EveryFolderIsInTheOrder) {
    const fs::path source(MIMBREL_TEST_SOURCE_DIR);
    for (const auto& [root, layers] :
         {std::pair{source / "src", &GameLayers}, std::pair{source / "engine", &EngineLayers}}) {
        for (const auto& entry : fs::directory_iterator(root)) {
            if (!entry.is_directory()) continue;
            EXPECT_GE(LayerOf(*layers, entry.path().filename().string()), 0)
                << fs::relative(entry.path(), source).string()
                << " has no place in the layer order";
        }
    }
}

TEST(LayerOrderTest, GameFoldersIncludeOnlyTheFoldersBelowThem) {
    const auto wrong = FindWrongIncludes(
        fs::path(MIMBREL_TEST_SOURCE_DIR) / "src",
        [](const std::string& from, const std::string& to) {
            return to == "engine" || IsBelowOrSame(GameLayers, from, to);
        },
        FirstStep);
    EXPECT_TRUE(wrong.empty()) << "includes against the layer order:\n" << Describe(wrong);
}

TEST(LayerOrderTest, TheEngineIncludesOnlyItself) {
    const auto wrong = FindWrongIncludes(
        fs::path(MIMBREL_TEST_SOURCE_DIR) / "engine",
        [](const std::string&, const std::string& to) { return to == "engine"; }, FirstStep);
    EXPECT_TRUE(wrong.empty()) << "engine files including game code:\n" << Describe(wrong);
}

TEST(LayerOrderTest, EngineFoldersIncludeOnlyTheFoldersBelowThem) {
    const auto wrong = FindWrongIncludes(
        fs::path(MIMBREL_TEST_SOURCE_DIR) / "engine",
        [](const std::string& from, const std::string& to) {
            return IsBelowOrSame(EngineLayers, from, to);
        },
        EngineStep);
    EXPECT_TRUE(wrong.empty()) << "engine includes against the layer order:\n" << Describe(wrong);
}
