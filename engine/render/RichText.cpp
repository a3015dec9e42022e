/*
 * Turns a tagged string into runs of one style by scanning it once, byte by byte. At each '<',
 * Parse lets ApplyTag try the bracketed text; ApplyTag has ReadTag check its form and then updates
 * the open styles. A length of 0 means the '<' is ordinary text. Strip goes through the same scan,
 * so it drops exactly the tags that Parse acts on.
 */
#include "engine/render/RichText.h"

#include <cstdlib>

namespace engine {

namespace {

// The style in force: stacks of nested tags.
struct StyleStack {
    std::vector<Color> colors;
    std::vector<int> sizes;
    // Bold has no value to restore, so a count is enough: in <b><b>x</b>y</b> the depth is still 1
    // at y, which stays bold.
    int boldDepth = 0;
    int italicDepth = 0;
};

// Applies the tag at text[pos] ('<') and returns its length, or 0 when it is not a tag that
// styles runs or closes nothing open.
size_t ApplyTag(const std::string& text, size_t pos, StyleStack& st) {
    // Each kind has its own stack or count, so tags may overlap: in <b><i></b> the closing tag
    // ends bold and leaves italic open.
    const std::optional<RichText::Tag> tag = RichText::ReadTag(text, pos);
    if (!tag) return 0;
    if (tag->closing) {
        if (tag->name == "b") {
            if (st.boldDepth == 0) return 0;
            --st.boldDepth;
        } else if (tag->name == "i") {
            if (st.italicDepth == 0) return 0;
            --st.italicDepth;
        } else if (tag->name == "color") {
            if (st.colors.empty()) return 0;
            st.colors.pop_back();
        } else {
            if (st.sizes.empty()) return 0;
            st.sizes.pop_back();
        }
        return tag->length;
    }
    if (tag->name == "b")
        ++st.boldDepth;
    else if (tag->name == "i")
        ++st.italicDepth;
    else if (tag->color)
        st.colors.push_back(*tag->color);
    else
        st.sizes.push_back(*tag->size);
    return tag->length;
}

}  // namespace

std::optional<RichText::Tag> RichText::ReadTag(const std::string& text, size_t pos) {
    if (pos >= text.size() || text[pos] != '<') return std::nullopt;
    // The first '>' ends the tag whatever lies between: "<a <b>" is read as one tag named "a" and
    // rejected, and "<b>" is found when Parse reaches the second '<'.
    const size_t close = text.find('>', pos);
    if (close == std::string::npos) return std::nullopt;
    Tag tag;
    tag.length = close - pos + 1;
    size_t begin = pos + 1;
    tag.closing = begin < close && text[begin] == '/';
    if (tag.closing) ++begin;
    const std::string body = text.substr(begin, close - begin);
    const size_t equals = body.find('=');
    const size_t blank = body.find(' ');
    tag.name = body.substr(0, equals != std::string::npos ? equals : blank);
    if (tag.closing) {
        if (body != tag.name) return std::nullopt;
        if (tag.name == "b" || tag.name == "i" || tag.name == "color" || tag.name == "size")
            return tag;
        return std::nullopt;
    }
    if (tag.name == "b" || tag.name == "i") {
        if (equals != std::string::npos) return std::nullopt;
        return tag;
    }
    if (equals == std::string::npos) return std::nullopt;
    std::string value = body.substr(equals + 1);
    if (tag.name == "color") {
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        tag.color = Color::FromHtml(value);
        if (!tag.color) return std::nullopt;
        return tag;
    }
    if (tag.name == "size") {
        char* end = nullptr;
        const long n = std::strtol(value.c_str(), &end, 10);
        // `end` must reach the terminator, so "12px" fails; a number too large for long fails too,
        // because strtol then returns a limit far outside 1 to 1000.
        if (value.empty() || *end != '\0' || n <= 0 || n > 1000) return std::nullopt;
        tag.size = static_cast<int>(n);
        return tag;
    }
    return std::nullopt;
}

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
        r.italic = st.italicDepth > 0;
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
                flush();
                st = after;
                // The next run starts in the style after the tag. Neighbouring runs can share a
                // style: "a<b></b>c" gives "a" and "c" as two plain runs.
                current = styleNow();
                i += n;
                continue;
            }
        }
        current.text += text[i];
        ++i;
    }
    // No tag follows the last run to push it. A tag still open here has styled the text up to the
    // end.
    if (!current.text.empty()) runs.push_back(current);
    return runs;
}

std::string RichText::Strip(const std::string& text) {
    std::string out;
    for (auto& r : Parse(text, true)) out += r.text;
    return out;
}

}  // namespace engine
