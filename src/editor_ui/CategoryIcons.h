#pragma once

#include <array>
#include <string_view>

#include "data/BackgroundType.h"
#include "data/PartType.h"

// The user-interface sprites of the category buttons, indexed by part type and by background
// item type.
class CategoryIcons {
  public:
    static constexpr std::array<std::string_view, PartTypeCount> Parts = {
        "menu_icon_00", "menu_icon_01", "menu_icon_02", "menu_icon_03", "menu_icon_17",
        "menu_icon_04", "menu_icon_05", "menu_icon_06", "menu_icon_07", "menu_icon_08",
        "menu_icon_09", "menu_icon_10", "menu_icon_11", "menu_icon_12",
    };
    static constexpr std::array<std::string_view, BackgroundTypeCount> Backgrounds = {
        "menu_icon_15", "menu_icon_14", "menu_icon_16", "menu_icon_13"};
};
