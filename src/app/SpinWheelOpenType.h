#pragma once

#include <string_view>

// The moments at which the spin-wheel offer may open; the offer itself decides by chance.
enum class SpinWheelOpenType {
    EnterEditCharacter = 0,
    EnterEditBackground = 1,
    ExitEditCharacter = 2,
    ExitEditBackground = 3,
    SelectCharacterMenu = 4,
    SelectBackgroundMenu = 5,
    PlaceCharacter = 6,
};

// The enum name of `openType`, as logs and analytics write it.
constexpr std::string_view SpinWheelOpenTypeName(SpinWheelOpenType openType) {
    switch (openType) {
        case SpinWheelOpenType::EnterEditCharacter:
            return "EnterEditCharacter";
        case SpinWheelOpenType::EnterEditBackground:
            return "EnterEditBackground";
        case SpinWheelOpenType::ExitEditCharacter:
            return "ExitEditCharacter";
        case SpinWheelOpenType::ExitEditBackground:
            return "ExitEditBackground";
        case SpinWheelOpenType::SelectCharacterMenu:
            return "SelectCharacterMenu";
        case SpinWheelOpenType::SelectBackgroundMenu:
            return "SelectBackgroundMenu";
        case SpinWheelOpenType::PlaceCharacter:
            return "PlaceCharacter";
    }
    return "?";
}
