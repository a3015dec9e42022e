/*
 * Turns text with nested style tags into a flat list of styled runs, in one pass from left to
 * right. The pass keeps the open styles on stacks, and each tag it recognises ends the current run
 * and starts the next one with the innermost open styles. Anything ApplyTag turns down stays in
 * the text character by character, and Strip joins what Parse leaves.
 */
#include "engine/render/RichText.h"

#include <cstdlib>

namespace engine {

namespace {

// The style in force: stacks of nested tags.
struct StyleStack {
    // Colours, sizes and bold nest separately, so tags of different kinds may overlap: closing
    // bold inside an open colour leaves the colour in force.
    std::vector<Color> colors;
    std::vector<int> sizes;
    int boldDepth = 0;
};

// Recognises the tag starting at text[pos] ('<'); applies it and returns its length, or 0.
size_t ApplyTag(const std::string& text, size_t pos, StyleStack& st) {
    const size_t close = text.find('>', pos);
    if (close == std::string::npos) return 0;
    const std::string tag = text.substr(pos + 1, close - pos - 1);
    const size_t length = close - pos + 1;
    if (tag == "b") {
        ++st.boldDepth;
        return length;
    }
    if (tag == "/b") {
        if (st.boldDepth == 0) return 0;
        --st.boldDepth;
        return length;
    }
    if (tag == "/color") {
        if (st.colors.empty()) return 0;
        st.colors.pop_back();
        return length;
    }
    if (tag == "/size") {
        if (st.sizes.empty()) return 0;
        st.sizes.pop_back();
        return length;
    }
    if (tag.rfind("color=", 0) == 0) {
        std::string value = tag.substr(6);
        // At least two characters, or a lone quote would count as both the opening and the closing
        // one.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        auto c = Color::FromHtml(value);
        if (!c) return 0;
        st.colors.push_back(*c);
        return length;
    }
    if (tag.rfind("size=", 0) == 0) {
        const std::string value = tag.substr(5);
        char* end = nullptr;
        const long n = std::strtol(value.c_str(), &end, 10);
        // The whole value must be a number from 1 to 1000: 20 passes, while 20px stops at the p
        // and the tag stays as text.
        if (value.empty() || *end != '\0' || n <= 0 || n > 1000) return 0;
        st.sizes.push_back(static_cast<int>(n));
        return length;
    }
    return 0;
}

}  // namespace

std::vector<RichText::Run> RichText::Parse(const std::string& text, bool rich) {
    std::vector<Run> runs;
    if (!rich) {
        if (!text.empty()) runs.push_back({text, std::nullopt, std::nullopt, false});
        return runs;
    }
    StyleStack st;
    Run current;
    auto styleNow = [&] {
        Run r;
        if (!st.colors.empty()) r.color = st.colors.back();
        if (!st.sizes.empty()) r.size = st.sizes.back();
        r.bold = st.boldDepth > 0;
        return r;
    };
    auto flush = [&] {
        if (!current.text.empty()) runs.push_back(current);
        current = styleNow();
    };
    current = styleNow();
    for (size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            StyleStack before = st;
            if (const size_t n = ApplyTag(text, i, st)) {
                StyleStack after = st;
                st = before;
                // The finished run goes out with the style it was started with. Empty runs are
                // dropped, so adjoining tags add none.
                flush();
                st = after;
                current = styleNow();
                i += n;
                continue;
            }
        }
        current.text += text[i];
        ++i;
    }
    if (!current.text.empty()) runs.push_back(current);
    return runs;
}

std::string RichText::Strip(const std::string& text) {
    std::string out;
    for (auto& r : Parse(text, true)) out += r.text;
    return out;
}

}  // namespace engine
