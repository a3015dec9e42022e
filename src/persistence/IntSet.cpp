/*
 * Keeps an unordered set for quick membership tests and a vector for the order of adding; every
 * change must update both, or Count and Contains would disagree.
 */
#include "persistence/IntSet.h"

#include <algorithm>

#include "persistence/JsonFields.h"

bool IntSet::Add(int32_t value) {
    if (!members.insert(value).second) return false;
    order.push_back(value);
    return true;
}

bool IntSet::Remove(int32_t value) {
    if (members.erase(value) == 0) return false;
    // The search cannot fail, since a value just erased from `members` is also in `order`.
    order.erase(std::find(order.begin(), order.end(), value));
    return true;
}

void IntSet::Clear() {
    order.clear();
    members.clear();
}

std::string IntSet::ToJsonText() const {
    return nlohmann::json(order).dump();
}

std::optional<IntSet> IntSet::FromJsonText(std::string_view text) {
    nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded()) return std::nullopt;
    return FromJson(parsed);
}

std::optional<IntSet> IntSet::FromJson(const nlohmann::json& value) {
    if (!value.is_array()) return std::nullopt;
    IntSet set;
    for (const auto& member : value) {
        int32_t v = 0;
        if (!JsonFields::ToInt32(member, v)) return std::nullopt;
        // Add ignores repeats, so [4,1,4] becomes 4, 1.
        set.Add(v);
    }
    return set;
}
