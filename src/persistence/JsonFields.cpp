/*
 * Turns JSON values into checked C++ values and writes records back as compact text. The field
 * readers look up a key, treat absence as success, and hand numbers to ToInt32 or ToFloat for the
 * range check. Compound readers build a local value first and assign it only when every part was
 * good, which keeps the output untouched on failure.
 */
#include "persistence/JsonFields.h"

#include <cmath>
#include <limits>

bool JsonFields::ToInt32(const nlohmann::json& value, int32_t& out) {
    // The unsigned case must come first, because is_number_integer is true for unsigned values
    // too. Read as int64_t, 18446744073709551615 would turn into -1 and pass the range check
    // below.
    if (value.is_number_unsigned()) {
        const auto v = value.get<uint64_t>();
        if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return false;
        out = static_cast<int32_t>(v);
        return true;
    }
    if (value.is_number_integer()) {
        const auto v = value.get<int64_t>();
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
            return false;
        out = static_cast<int32_t>(v);
        return true;
    }
    // Numbers with a fraction or exponent are held as floats, so even 1.0 is refused.
    return false;
}

bool JsonFields::ToFloat(const nlohmann::json& value, float& out) {
    if (!value.is_number()) return false;
    const double v = value.get<double>();
    // The range is checked while still a double: 1e39 is finite here but does not fit a float.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(v);
    return true;
}

bool JsonFields::ReadInt(const nlohmann::json& object, const char* key, int32_t& out) {
    auto it = object.find(key);
    return it == object.end() || ToInt32(*it, out);
}

bool JsonFields::ReadBool(const nlohmann::json& object, const char* key, bool& out) {
    auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}

bool JsonFields::ReadFloat(const nlohmann::json& object, const char* key, float& out) {
    auto it = object.find(key);
    return it == object.end() || ToFloat(*it, out);
}

bool JsonFields::ReadString(const nlohmann::json& object, const char* key, std::string& out) {
    auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

bool JsonFields::ReadIntList(const nlohmann::json& object, const char* key,
                             std::vector<int32_t>& out) {
    auto it = object.find(key);
    if (it == object.end()) return true;
    if (!it->is_array()) return false;
    // Collected aside, so [1,2,"x"] fails without leaving 1 and 2 in the output.
    std::vector<int32_t> values;
    values.reserve(it->size());
    for (const auto& member : *it) {
        int32_t v = 0;
        if (!ToInt32(member, v)) return false;
        values.push_back(v);
    }
    out = std::move(values);
    return true;
}

bool JsonFields::ReadRgba(const nlohmann::json& object, const char* key, engine::Color& out) {
    auto it = object.find(key);
    if (it == object.end()) return true;
    // Needed because find on a value that is not an object reports the key as absent; a string
    // here would otherwise read as a colour with four zero channels.
    if (!it->is_object()) return false;
    // The zeros supply the missing channels: {"r":1} gives 1, 0, 0, 0, so a colour without "a" has
    // zero alpha.
    engine::Color c{0, 0, 0, 0};
    if (!ReadFloat(*it, "r", c.r) || !ReadFloat(*it, "g", c.g) || !ReadFloat(*it, "b", c.b) ||
        !ReadFloat(*it, "a", c.a))
        return false;
    out = c;
    return true;
}

std::string JsonFields::Dump(const nlohmann::ordered_json& value) {
    // An indent of -1 puts everything on one line, and false keeps non-ASCII characters as UTF-8
    // instead of escapes. The library's default error handler would throw on invalid UTF-8.
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

nlohmann::ordered_json JsonFields::Rgba(const engine::Color& color) {
    return nlohmann::ordered_json{{"r", color.r}, {"g", color.g}, {"b", color.b}, {"a", color.a}};
}
