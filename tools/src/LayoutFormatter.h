#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace tools {

// The checked-in style of layout files: two-space indentation, keys in their written order, and
// an array or object whose members are all plain values (or, for an object, plain values and
// such arrays) on one line when that line fits in 100 columns.
class LayoutFormatter {
  public:
    // The widest line a one-line container may make, indentation included.
    static constexpr size_t LineWidth = 100;

    // `document` written in the style, ending with a newline.
    static std::string Format(const nlohmann::ordered_json& document);
    // `text` reformatted, or nothing when it does not parse.
    static std::optional<std::string> FormatText(std::string_view text);
};

}  // namespace tools
