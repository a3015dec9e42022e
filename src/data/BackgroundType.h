#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// The kinds of background item: the picture behind a scene, and the three kinds of placed
// entity. The numbers are the ones the background table and the save data use.
enum class BackgroundType : int32_t {
    BackgroundImage = 0,
    Alphabet = 1,
    Object = 2,
    TextBox = 3,
};

// Number of members of BackgroundType (they run from 0 without gaps).
inline constexpr int32_t BackgroundTypeCount = 4;

// Member names of BackgroundType in number order, as the background table spells them.
inline constexpr std::array<std::string_view, BackgroundTypeCount> BackgroundTypeNames = {
    "BackgroundImage", "Alphabet", "Object", "TextBox"};
