#include "tools/src/LayoutChecker.h"

#include <cctype>
#include <nlohmann/json.hpp>
#include <vector>

namespace tools {

namespace {

using Json = nlohmann::ordered_json;

// Line and column (from 1) of the byte at `offset`.
std::pair<int, int> LineColumnOf(std::string_view text, size_t offset) {
    int line = 1, column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

// A sprite reference found in the tree: where it is and what it names.
struct Reference {
    std::string pointer;
    std::string atlas;
    std::string sprite;
    // Index among all "sprite" keys of the document, in document order.
    size_t spriteKeyIndex;
};

void Collect(const Json& node, const std::string& pointer, size_t& spriteKeys,
             std::vector<Reference>& found) {
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it) {
            if (it.key() == "sprite") {
                // An empty sprite name means "no picture yet", which any atlas allows.
                if (node.contains("atlas") && node["atlas"].is_string() && it->is_string() &&
                    !it->get<std::string>().empty()) {
                    found.push_back({pointer, node["atlas"].get<std::string>(),
                                     it->get<std::string>(), spriteKeys});
                }
                ++spriteKeys;
            }
            Collect(*it, pointer + "/" + it.key(), spriteKeys, found);
        }
    } else if (node.is_array()) {
        for (size_t i = 0; i < node.size(); ++i) {
            Collect(node[i], pointer + "/" + std::to_string(i), spriteKeys, found);
        }
    }
}

}  // namespace

bool LayoutChecker::Check(const std::filesystem::path& file, std::string_view text,
                          const SpriteIndex& sprites, Diagnostics& diagnostics) {
    Json document;
    try {
        document = Json::parse(text);
    } catch (const Json::parse_error& error) {
        size_t offset = error.byte > 0 ? error.byte - 1 : 0;
        auto [line, column] = LineColumnOf(text, offset);
        std::string message = error.what();
        // nlohmann's text repeats the position; keep only the reason after "error: ".
        if (auto at = message.find("error: "); at != std::string::npos) message.erase(0, at + 7);
        diagnostics.Error(file, line, column, "JSON does not parse: " + message);
        return false;
    }

    size_t spriteKeys = 0;
    std::vector<Reference> references;
    Collect(document, "", spriteKeys, references);
    if (references.empty()) return true;

    // Offsets of every "sprite" key in document order, to give each reference a line.
    std::vector<size_t> keyOffsets;
    for (size_t at = text.find("\"sprite\""); at != std::string_view::npos;
         at = text.find("\"sprite\"", at + 1)) {
        size_t next = at + 8;
        while (next < text.size() && std::isspace(static_cast<unsigned char>(text[next]))) ++next;
        if (next < text.size() && text[next] == ':') keyOffsets.push_back(at);
    }
    bool located = keyOffsets.size() == spriteKeys;
    for (const Reference& reference : references) {
        std::string problem;
        if (!sprites.HasAtlas(reference.atlas)) {
            problem = "atlas \"" + reference.atlas + "\" does not exist";
        } else if (!sprites.Has(reference.atlas, reference.sprite)) {
            problem = "sprite \"" + reference.sprite + "\" is not in atlas " + reference.atlas;
        } else {
            continue;
        }
        problem += " (at " + (reference.pointer.empty() ? "/" : reference.pointer) + ")";
        if (located) {
            auto [line, column] = LineColumnOf(text, keyOffsets[reference.spriteKeyIndex]);
            diagnostics.Error(file, line, column, problem);
        } else {
            diagnostics.Error(file, problem);
        }
    }
    return true;
}

}  // namespace tools
