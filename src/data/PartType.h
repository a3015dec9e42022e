#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The slots of a character that a part occupies; the numbers are the ones the parts table and
// the save data use.
enum class PartType : int32_t {
    Skin = 0,
    Eye = 1,
    Brow = 2,
    Mouth = 3,
    Deco = 4,
    HairFront = 5,
    HairBack = 6,
    Top = 7,
    Outer = 8,
    Bottom = 9,
    Hat = 10,
    Shoe = 11,
    Accessory = 12,
    Back = 13,
};

// Number of members of PartType (they run from 0 without gaps).
inline constexpr int32_t PartTypeCount = 14;

// Member names of PartType in number order, as the parts table spells them.
inline constexpr std::array<std::string_view, PartTypeCount> PartTypeNames = {
    "Skin", "Eye",   "Brow",   "Mouth", "Deco", "HairFront", "HairBack",
    "Top",  "Outer", "Bottom", "Hat",   "Shoe", "Accessory", "Back"};
