#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Which classes of one folder each class includes: a class is a header and its source file
// together (their stem), and an edge is a quoted include of `folder/Other.h` in either.
using IncludeGraph = std::map<std::string, std::set<std::string>>;

IncludeGraph ReadIncludeGraph(const fs::path& directory, const std::string& folder) {
    const std::regex includeLine("^\\s*#\\s*include\\s*\"" + folder + "/([A-Za-z0-9_]+)\\.h\"");
    IncludeGraph graph;
    for (const auto& entry : fs::directory_iterator(directory)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const std::string from = entry.path().stem().string();
        std::set<std::string>& includes = graph[from];
        std::ifstream in(entry.path());
        std::string text;
        while (std::getline(in, text)) {
            std::smatch match;
            if (std::regex_search(text, match, includeLine) && match[1].str() != from)
                includes.insert(match[1].str());
        }
    }
    return graph;
}

// One circle of includes per group of classes that reach each other, written "A -> B -> A",
// each starting at the group's first class in name order.
std::vector<std::string> FindCycles(const IncludeGraph& graph) {
    // Classes reachable from `start`.
    auto reach = [&](const std::string& start) {
        std::set<std::string> seen;
        std::vector<std::string> todo{start};
        while (!todo.empty()) {
            const std::string at = todo.back();
            todo.pop_back();
            auto it = graph.find(at);
            if (it == graph.end()) continue;
            for (const std::string& next : it->second)
                if (seen.insert(next).second) todo.push_back(next);
        }
        return seen;
    };
    std::map<std::string, std::set<std::string>> reachable;
    for (const auto& [name, includes] : graph) reachable[name] = reach(name);

    std::vector<std::string> cycles;
    std::set<std::string> reported;
    for (const auto& [start, fromStart] : reachable) {
        if (reported.count(start) || !fromStart.count(start)) continue;
        // The group: every class that `start` reaches and that reaches `start`.
        std::set<std::string> group;
        for (const std::string& other : fromStart)
            if (reachable[other].count(start)) group.insert(other);
        reported.insert(group.begin(), group.end());
        // A shortest way round from `start` back to itself inside the group.
        std::map<std::string, std::string> cameFrom;
        std::vector<std::string> frontier{start};
        bool closed = false;
        while (!frontier.empty() && !closed) {
            std::vector<std::string> next;
            for (const std::string& at : frontier) {
                for (const std::string& to : graph.at(at)) {
                    if (!group.count(to) || cameFrom.count(to)) continue;
                    cameFrom[to] = at;
                    if (to == start) {
                        closed = true;
                        break;
                    }
                    next.push_back(to);
                }
                if (closed) break;
            }
            frontier = std::move(next);
        }
        // Walked back from start's predecessor: path[0] is start, path.back() follows it.
        std::vector<std::string> path{start};
        for (std::string at = cameFrom[start]; at != start; at = cameFrom[at]) path.push_back(at);
        std::string text = start;
        for (size_t i = path.size(); i-- > 1;) text += " -> " + path[i];
        text += " -> " + start;
        cycles.push_back(text);
    }
    return cycles;
}

std::string Describe(const std::vector<std::string>& cycles) {
    std::string out;
    for (const std::string& cycle : cycles) out += "  " + cycle + "\n";
    return out;
}

// A scratch folder of source files, removed with the fixture.
class ScratchFolder {
  public:
    ScratchFolder()
        : root(fs::temp_directory_path() /
               ("include_cycles_" + std::to_string(reinterpret_cast<uintptr_t>(this)))) {
        fs::create_directories(root / "ui");
    }
    ~ScratchFolder() { fs::remove_all(root); }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(root / "ui" / name) << text;
    }
    fs::path Folder() const { return root / "ui"; }

  private:
    fs::path root;
};

}  // namespace

TEST(IncludeCycleTest, FindsCirclesOfIncludes) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"a chain down and one class used by two",
         {{"A.h", "#include \"ui/B.h\"\n"},
          {"A.cpp", "#include \"ui/A.h\"\n#include \"ui/C.h\"\n"},
          {"B.cpp", "#include \"ui/B.h\"\n#include \"ui/C.h\"\n"},
          {"C.h", "#include \"other/A.h\"\n"}},
         {}},
        {"two classes including each other through their sources",
         {{"A.cpp", "#include \"ui/B.h\"\n"}, {"B.cpp", "  #  include \"ui/A.h\"\n"}},
         {"A -> B -> A"}},
        {"a circle through three classes, from a header and from sources",
         {{"A.h", "#include \"ui/B.h\"\n"},
          {"B.cpp", "#include \"ui/C.h\"\n"},
          {"C.cpp", "#include \"ui/A.h\"\n#include \"ui/D.h\"\n"},
          {"D.h", ""}},
         {"A -> B -> C -> A"}},
        {"two separate circles",
         {{"A.cpp", "#include \"ui/B.h\"\n"},
          {"B.cpp", "#include \"ui/A.h\"\n"},
          {"C.cpp", "#include \"ui/D.h\"\n"},
          {"D.cpp", "#include \"ui/C.h\"\n"}},
         {"A -> B -> A", "C -> D -> C"}},
    };
    for (const Case& c : cases) {
        ScratchFolder scratch;
        for (const auto& [name, text] : c.files) scratch.Write(name, text);
        EXPECT_EQ(FindCycles(ReadIncludeGraph(scratch.Folder(), "ui")), c.expected) << c.what;
    }
}

// Widgets tell the widgets that own them what happened through callbacks the owner sets, so no
// two files of the editor's interface include each other, directly or through others.
TEST(IncludeCycleTest, EditorInterfaceFilesIncludeEachOtherNowhere) {
    const auto cycles = FindCycles(
        ReadIncludeGraph(fs::path(MIMBREL_TEST_SOURCE_DIR) / "src" / "editor_ui", "editor_ui"));
    EXPECT_TRUE(cycles.empty()) << "circles of includes in src/editor_ui:\n" << Describe(cycles);
}
