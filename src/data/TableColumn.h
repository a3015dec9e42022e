#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "data/BackgroundType.h"
#include "data/PartType.h"
#include "data/TableCell.h"

// One column of a data table bound to a field of its record type.
template <typename Record>
struct TableColumn {
    // Column name, used in error lines.
    std::string_view name;
    // What a cell of this column holds, used in error lines ("an integer", ...).
    std::string_view expected;
    // Reads the cell into the record's field; false when the cell does not hold `expected`.
    bool (*read)(std::string_view cell, Record& record);
};

// The record type of a pointer to member `Field Owner::*` (only used inside decltype).
template <typename Owner, typename Field>
Owner TableRecordOf(Field Owner::*);

// The field type of a pointer to member `Field Owner::*` (only used inside decltype).
template <typename Owner, typename Field>
Field TableFieldOf(Field Owner::*);

// Binds column `name` to the record field `Member`; the field's type picks the cell type:
// int32_t (int), bool (bool), std::string (text), PartType or BackgroundType (enum).
template <auto Member>
constexpr TableColumn<decltype(TableRecordOf(Member))> Column(std::string_view name) {
    using Record = decltype(TableRecordOf(Member));
    using Value = decltype(TableFieldOf(Member));
    if constexpr (std::is_same_v<Value, int32_t>) {
        return {name, "an integer", [](std::string_view cell, Record& r) {
                    return TableCell::ReadInt(cell, r.*Member);
                }};
    } else if constexpr (std::is_same_v<Value, bool>) {
        return {name, "an integer flag", [](std::string_view cell, Record& r) {
                    return TableCell::ReadBool(cell, r.*Member);
                }};
    } else if constexpr (std::is_same_v<Value, std::string>) {
        return {name, "text", [](std::string_view cell, Record& r) {
                    TableCell::ReadText(cell, r.*Member);
                    return true;
                }};
    } else if constexpr (std::is_same_v<Value, PartType>) {
        return {name, "a PartType name or number", [](std::string_view cell, Record& r) {
                    int32_t value = 0;
                    if (!TableCell::ReadEnum(cell, PartTypeNames, value)) return false;
                    r.*Member = static_cast<PartType>(value);
                    return true;
                }};
    } else {
        static_assert(std::is_same_v<Value, BackgroundType>, "no cell type for this field type");
        return {name, "a BackgroundType name or number", [](std::string_view cell, Record& r) {
                    int32_t value = 0;
                    if (!TableCell::ReadEnum(cell, BackgroundTypeNames, value)) return false;
                    r.*Member = static_cast<BackgroundType>(value);
                    return true;
                }};
    }
}
