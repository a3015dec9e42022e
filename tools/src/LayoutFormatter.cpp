/*
 * Writes a JSON tree as text by recursion, choosing for each container between one line and one
 * member per line. Write makes that choice from the shape of the value and the columns already
 * used, and hands everything that stays on one line to OneLine. Text input is parsed first and
 * then takes the same path as a ready document.
 */
#include "tools/src/LayoutFormatter.h"

#include <optional>

namespace tools {

namespace {

using Json = nlohmann::ordered_json;

// A value written as-is: a number, text, boolean or null.
bool IsPlain(const Json& value) {
    return value.is_primitive();
}

// True when every member is plain (an object may also hold arrays of plain values).
bool IsFlat(const Json& value) {
    // {"a": [1, 2]} is flat, but [[1, 2]] is not: only an object may hold arrays, and those must
    // contain plain values alone.
    for (const auto& member : value) {
        if (IsPlain(member)) continue;
        if (!value.is_object() || !member.is_array()) return false;
        for (const auto& item : member)
            if (!IsPlain(item)) return false;
    }
    return true;
}

std::string OneLine(const Json& value) {
    if (IsPlain(value)) return value.dump(-1, ' ', false);
    std::string out(1, value.is_array() ? '[' : '{');
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (!first) out += ", ";
        first = false;
        if (value.is_object()) out += Json(it.key()).dump() + ": ";
        out += OneLine(*it);
    }
    out += value.is_array() ? ']' : '}';
    return out;
}

// Writes `value` whose first line already holds `prefix` characters, at `indent` spaces.
void Write(const Json& value, size_t indent, size_t prefix, std::string& out) {
    // The extra 1 leaves room for a following comma: after a prefix of 20, a text of 79 characters
    // fits in 100 and one of 80 is split. Plain and empty values are never split.
    if (IsPlain(value) || value.empty() ||
        (IsFlat(value) && prefix + OneLine(value).size() + 1 <= LayoutFormatter::LineWidth)) {
        out += OneLine(value);
        return;
    }
    const std::string inner(indent + 2, ' ');
    out += value.is_array() ? "[\n" : "{\n";
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        if (!first) out += ",\n";
        first = false;
        out += inner;
        // The key shares the line with its value, so its length counts towards the width.
        size_t start = inner.size();
        if (value.is_object()) {
            std::string key = Json(it.key()).dump() + ": ";
            out += key;
            start += key.size();
        }
        Write(*it, indent + 2, start, out);
    }
    out += "\n" + std::string(indent, ' ') + (value.is_array() ? "]" : "}");
}

}  // namespace

std::string LayoutFormatter::Format(const nlohmann::ordered_json& document) {
    std::string out;
    Write(document, 0, 0, out);
    out += "\n";
    return out;
}

std::optional<std::string> LayoutFormatter::FormatText(std::string_view text) {
    // With exceptions turned off, a syntax error gives a discarded value.
    Json document = Json::parse(text, nullptr, false);
    if (document.is_discarded()) return std::nullopt;
    return Format(document);
}

}  // namespace tools
