#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

// A set of 32-bit integers (item ids, mission ids, shop indices) that keeps its members in the
// order they were added; walks and the saved JSON array follow that order.
class IntSet {
  public:
    // True when `value` is a member.
    bool Contains(int32_t value) const { return members.contains(value); }
    // Adds `value` at the end; false when it was a member already.
    bool Add(int32_t value);
    // Removes `value`; false when it was not a member.
    bool Remove(int32_t value);
    // Removes every member.
    void Clear();
    // Number of members.
    int Count() const { return static_cast<int>(order.size()); }
    bool Empty() const { return order.empty(); }
    // The members in the set's order.
    const std::vector<int32_t>& Members() const { return order; }

    // The JSON array of the members in the set's order, for example "[1,4,7]".
    std::string ToJsonText() const;
    // The set read from a JSON array of integers (repeated members count once); none when the
    // text is not such an array or a member does not fit 32 bits.
    static std::optional<IntSet> FromJsonText(std::string_view text);
    // The same from an already parsed JSON value.
    static std::optional<IntSet> FromJson(const nlohmann::json& value);

    bool operator==(const IntSet& other) const { return members == other.members; }

  private:
    std::vector<int32_t> order;
    std::unordered_set<int32_t> members;
};
