/*
 * Converts the text of single table cells into integers, flags, strings and enum values, and
 * shortens cells for error lines. ReadBool and the numeric form of ReadEnum go through ReadInt, so
 * they share its sign, blank and range rules. The readers that can fail leave the output untouched
 * when they do.
 */
#include "data/TableCell.h"

#include <charconv>

namespace {

// True for the characters allowed around a number or enum name.
constexpr bool IsBlank(char c) {
    // The range from \t to \r takes in tab, line feed, vertical tab, form feed and carriage
    // return.
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// Longest cell text quoted in an error line.
constexpr size_t ExcerptLength = 48;

std::string_view Trim(std::string_view cell) {
    while (!cell.empty() && IsBlank(cell.front())) cell.remove_prefix(1);
    while (!cell.empty() && IsBlank(cell.back())) cell.remove_suffix(1);
    return cell;
}

}  // namespace

bool TableCell::ReadInt(std::string_view cell, int32_t& value) {
    std::string_view digits = Trim(cell);
    if (!digits.empty() && digits.front() == '+') {
        digits.remove_prefix(1);
        // from_chars takes a minus sign by itself; a second sign after the plus is not a number.
        if (digits.empty() || digits.front() == '-') return false;
    }
    if (digits.empty()) return false;
    int32_t parsed = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
    // from_chars stops at the first character that is no digit, so the end check turns away "12a";
    // 2147483648 fails with a range error.
    if (error != std::errc() || end != digits.data() + digits.size()) return false;
    value = parsed;
    return true;
}

bool TableCell::ReadBool(std::string_view cell, bool& value) {
    int32_t number = 0;
    if (!ReadInt(cell, number)) return false;
    value = number != 0;
    return true;
}

void TableCell::ReadText(std::string_view cell, std::string& value) {
    value.clear();
    value.reserve(cell.size());
    for (const char c : cell)
        if (c != '\'') value.push_back(c);
}

bool TableCell::ReadEnum(std::string_view cell, std::span<const std::string_view> names,
                         int32_t& value) {
    const std::string_view name = Trim(cell);
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i] == name) {
            value = static_cast<int32_t>(i);
            return true;
        }
    }
    int32_t number = 0;
    // With 14 names, "13" is accepted while "14" and "-1" are refused, so the value is a valid
    // index into names.
    if (!ReadInt(name, number) || number < 0 || static_cast<size_t>(number) >= names.size())
        return false;
    value = number;
    return true;
}

std::string TableCell::Excerpt(std::string_view cell) {
    std::string text;
    // The limit counts cell characters; a line feed becomes two, so the text can exceed 48 even
    // before the dots.
    for (size_t i = 0; i < cell.size() && i < ExcerptLength; ++i) {
        if (cell[i] == '\n')
            text += "\\n";
        else
            text.push_back(cell[i]);
    }
    if (cell.size() > ExcerptLength) text += "...";
    return text;
}
