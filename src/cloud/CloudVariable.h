#pragma once

#include <nlohmann/json.hpp>
#include <string>

// What a cloud variable holds.
enum class CloudKind {
    // A date as its tick count.
    Date,
    // A whole number.
    Integer,
    // An amount of a currency: a whole number never below zero.
    Currency,
    // A text (a record's JSON in stored form, or a JSON array of integers).
    Text,
    // True or false.
    Bool,
};

// How a variable merges when this device's copy and the stored copy differ.
enum class CloudMergeRule {
    // The copy written last (this device's, when it writes) wins.
    Latest,
    // The greater value wins.
    Highest,
    // Both devices' changes since the copy they last saw count: the stored amount plus this
    // device's change, never below zero; without a change on the other side, this device's.
    Currency,
    // A JSON array of integers: the members of both copies, this device's first.
    Union,
};

// One declared cloud variable: its key, kind, merge rule and the value read while none is
// stored.
struct CloudVariable {
    std::string key;
    CloudKind kind = CloudKind::Text;
    CloudMergeRule rule = CloudMergeRule::Latest;
    nlohmann::json defaultValue;
};
