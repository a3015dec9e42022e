/*
 * Turns the words of a debug action into typed values and words the error when one does not fit.
 * The readers return false or null on failure after passing the reason through Fail, so an action
 * can chain them with || and stop at the first bad word. Single-word readers index the arguments
 * unchecked, so Count or Has must come before them.
 */
#include "automation/ScriptArgs.h"

#include <charconv>
#include <cmath>

#include "engine/scene/ScriptPath.h"
#include "engine/scene/World.h"

namespace {

// Reads the whole of `text` as a number of type T.
template <typename T>
bool ReadWhole(const std::string& text, T& out) {
    // Parsing must use up the whole word: "12x" stops early and is refused, as are an empty word,
    // a leading space or plus sign, and a number too large for T.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

// Both are kept as references, so the caller's vector and error string must outlive this object.
ScriptArgs::ScriptArgs(const std::vector<std::string>& a, std::string& e) : args(a), error(e) {}

bool ScriptArgs::Count(size_t least, size_t most, const std::string& usage) {
    if (args.size() >= least && args.size() <= most) return true;
    return Fail(usage);
}

bool ScriptArgs::None(std::string_view action) {
    if (args.empty()) return true;
    return Fail(std::string(action) + " takes no arguments");
}

bool ScriptArgs::Fail(const std::string& why) {
    error = why;
    return false;
}

bool ScriptArgs::NotA(size_t i, std::string_view what) {
    return Fail("'" + args[i] + "' is not " + std::string(what));
}

bool ScriptArgs::ReadInt(size_t i, int32_t& out) {
    return ReadWhole(args[i], out) || NotA(i, "a whole number");
}

bool ScriptArgs::ReadId(size_t i, int32_t& out) {
    // The sign is tested after parsing, so a refused "-3" has already been stored in `out`.
    return (ReadWhole(args[i], out) && out >= 0) || NotA(i, "an id (a whole number, 0 or more)");
}

// Values are appended, so earlier contents of `out` stay, as do the numbers read before a bad
// word.
bool ScriptArgs::ReadInts(size_t first, std::vector<int32_t>& out) {
    if (first >= args.size()) return Fail("a whole number is missing");
    for (size_t i = first; i < args.size(); ++i) {
        int32_t value = 0;
        if (!ReadInt(i, value)) return false;
        out.push_back(value);
    }
    return true;
}

bool ScriptArgs::ReadFloat(size_t i, float& out) {
    // The parser accepts "inf" and "nan" as floats; the finite test turns them away.
    return (ReadWhole(args[i], out) && std::isfinite(out)) || NotA(i, "a number");
}

bool ScriptArgs::ReadFloats(size_t first, std::span<float> out) {
    // The count is checked before anything is written, but a bad word later on leaves the earlier
    // places filled.
    if (first + out.size() > args.size()) return Fail("a number is missing");
    for (size_t i = 0; i < out.size(); ++i)
        if (!ReadFloat(first + i, out[i])) return false;
    return true;
}

bool ScriptArgs::ReadSwitch(size_t i, bool& out) {
    if (args[i] != "0" && args[i] != "1") return NotA(i, "0 or 1");
    out = args[i] == "1";
    return true;
}

// Matching is exact, including case. With the choices main and sub, "sub" gives 1; `out` is left
// alone when nothing matches.
bool ScriptArgs::ReadChoice(size_t i, std::initializer_list<std::string_view> choices,
                            size_t& out) {
    std::string names;
    size_t place = 0;
    for (std::string_view choice : choices) {
        if (args[i] == choice) {
            out = place;
            return true;
        }
        // The list for the error grows as choices are passed over, so it is complete once none has
        // matched.
        names += (place++ == 0 ? "" : ", ") + std::string(choice);
    }
    return NotA(i, "one of " + names);
}

bool ScriptArgs::ReadColor(size_t i, engine::Color& out) {
    const std::string& text = args[i];
    // The "#" is dropped first so that the length test counts digits alone, then put back for the
    // colour parser.
    const std::string digits = text.starts_with('#') ? text.substr(1) : text;
    const auto color = digits.size() == 6 || digits.size() == 8
                           ? engine::Color::FromHtml("#" + digits)
                           : std::nullopt;
    if (!color) return NotA(i, "a colour as RRGGBB or RRGGBBAA");
    out = *color;
    return true;
}

engine::Node* ScriptArgs::ReadPath(size_t i) {
    engine::Node* node = engine::ScriptPath::Find(args[i]);
    if (!node) Fail("no node at '" + args[i] + "'");
    return node;
}

engine::Node* ScriptArgs::ReadNodeName(size_t i) {
    engine::Node* node = engine::World::Instance().FindNode(args[i], true);
    if (!node) Fail("no node named '" + args[i] + "'");
    return node;
}
