/*
 * Says which keys a cloud copy may hold, which values fit them and how two devices' values become
 * one. Find gives the declaration of a key, Fits checks a value against its kind, and Merge picks
 * or combines values by its rule. Merge checks the stored and base values itself but counts on the
 * caller for a local value that fits. Apart from the fixed table, built on first use, nothing is
 * kept between calls.
 */
#include "cloud/CloudVariables.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <unordered_set>

#include "persistence/IntSet.h"
#include "persistence/LocalDateTime.h"

namespace {

// A JSON number that is a whole number within `low` and `high`.
bool WholeWithin(const nlohmann::json& value, int64_t low, int64_t high) {
    // The JSON library also reports unsigned numbers as integers, so they are tested first: one
    // above the int64_t range would turn negative if read as signed. A negative `high` rules out
    // every unsigned value.
    if (value.is_number_unsigned()) {
        const uint64_t v = value.get<uint64_t>();
        return high >= 0 && v <= static_cast<uint64_t>(high) &&
               (low <= 0 || v >= static_cast<uint64_t>(low));
    }
    // A floating-point number fails here even when it is whole, such as 3.0.
    if (!value.is_number_integer()) return false;
    const int64_t v = value.get<int64_t>();
    return v >= low && v <= high;
}

// True when `rest` is a positive slot id written without sign or leading zeros.
bool IsSlotId(std::string_view rest) {
    int32_t id = 0;
    // Parsing alone is too lenient: "12x" stops at the x and fails the end check, and "007" gives
    // 7, whose text "7" differs from the input. Empty or overflowing text sets `ec`.
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), id);
    return ec == std::errc() && end == rest.data() + rest.size() && id > 0 &&
           rest == std::to_string(id);
}

}  // namespace

const std::vector<CloudVariable>& CloudVariables::Fixed() {
    using K = CloudKind;
    using R = CloudMergeRule;
    // Text defaults such as "[]" are JSON strings that contain JSON, not arrays, because text
    // variables are stored as strings.
    static const std::vector<CloudVariable> variables{
        {"LastAttendanceDate", K::Date, R::Highest, 0},
        {"AttendanceSetId", K::Integer, R::Highest, 1},
        {"AttendanceIndex", K::Integer, R::Highest, 1},
        {"LastFreeRandomBoxDate", K::Date, R::Highest, 0},
        {"LastStoreFreeCookieDate", K::Date, R::Highest, 0},
        {"Clover", K::Currency, R::Currency, 0},
        {"Cookie", K::Currency, R::Currency, 300},
        {"StarTicket", K::Currency, R::Currency, 0},
        {"Option", K::Text, R::Latest, "{}"},
        {"AchievedMission", K::Integer, R::Latest, 0},
        {"CompletedMissions", K::Text, R::Union, "[]"},
        {"GradationHairs", K::Text, R::Union, "[]"},
        {"NewObtainedItems", K::Text, R::Latest, "[]"},
        {"VariationColors", K::Text, R::Union, "[]"},
        {"PurchasedItems", K::Text, R::Union, "[]"},
        {"ViewedBoutiqueItems", K::Text, R::Union, "[]"},
        {"ViewedItems", K::Text, R::Union, "[]"},
        {"BackgroundSlotIndices", K::Text, R::Latest, "{}"},
        {"CharacterSlotIndices", K::Text, R::Latest, "{}"},
        {"MainStudio", K::Text, R::Latest, "{}"},
        {IsSavedKey, K::Bool, R::Latest, false},
    };
    return variables;
}

std::optional<CloudVariable> CloudVariables::Find(std::string_view key) {
    for (const CloudVariable& variable : Fixed())
        if (variable.key == key) return variable;
    // "Character_12" leaves "12" and is declared on the fly; "Character_" and "Character_012"
    // match the prefix but fail the id test.
    for (const char* prefix : {BackgroundPrefix, CharacterPrefix, NpcFriendshipPrefix}) {
        const std::string_view start(prefix);
        if (key.starts_with(start) && IsSlotId(key.substr(start.size())))
            return CloudVariable{std::string(key), CloudKind::Text, CloudMergeRule::Latest, "{}"};
    }
    return std::nullopt;
}

bool CloudVariables::Fits(const CloudVariable& variable, const nlohmann::json& value) {
    switch (variable.kind) {
        case CloudKind::Date:
            return WholeWithin(value, 0, LocalDateTime::MaxTicks);
        case CloudKind::Integer:
            return WholeWithin(value, std::numeric_limits<int32_t>::min(),
                               std::numeric_limits<int32_t>::max());
        case CloudKind::Currency:
            return WholeWithin(value, 0, std::numeric_limits<int32_t>::max());
        case CloudKind::Bool:
            return value.is_boolean();
        case CloudKind::Text:
            if (!value.is_string()) return false;
            // A union text must also parse as a set of integers; Merge relies on this when it
            // takes the parsed sets without a test.
            return variable.rule != CloudMergeRule::Union ||
                   IntSet::FromJsonText(value.get_ref<const std::string&>()).has_value();
    }
    return false;
}

nlohmann::json CloudVariables::Merge(const CloudVariable& variable, const nlohmann::json& local,
                                     const nlohmann::json& stored, const nlohmann::json* base) {
    // A stored value that does not fit is treated as if it were not there, and this device's value
    // replaces it.
    if (!Fits(variable, stored)) return local;
    switch (variable.rule) {
        case CloudMergeRule::Latest:
            return local;
        case CloudMergeRule::Highest:
            return std::max(local.get<int64_t>(), stored.get<int64_t>());
        case CloudMergeRule::Currency: {
            // When the stored amount still equals the base, no other change has to be counted and
            // the local amount is already right. Without a usable base this device's change cannot
            // be worked out, so local wins as well.
            if (!base || !Fits(variable, *base) || *base == stored) return local;
            // With base 300, stored 350 and local 280, this device spent 20, giving 350 - 20 =
            // 330. With base 300, stored 20 and local 100 the sum is -180 and is clamped to 0. All
            // three lie within 32 bits, so the 64-bit sum cannot overflow.
            const int64_t merged =
                stored.get<int64_t>() + (local.get<int64_t>() - base->get<int64_t>());
            return std::clamp<int64_t>(merged, 0, std::numeric_limits<int32_t>::max());
        }
        case CloudMergeRule::Union: {
            // The stored text passed Fits above; the local one must have been checked by the
            // caller, since an empty optional is not tested for here.
            IntSet members = *IntSet::FromJsonText(local.get_ref<const std::string&>());
            const IntSet theirs = *IntSet::FromJsonText(stored.get_ref<const std::string&>());
            for (int32_t id : theirs.Members()) members.Add(id);
            return members.ToJsonText();
        }
    }
    return local;
}
