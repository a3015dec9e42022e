#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

// Splits text with rich-text tags into runs of one style. Tags: <color=#hex>..</color>,
// <size=N>..</size>, <b>..</b>; they nest. A tag that is malformed or not closed properly is
// kept as literal text.
class RichText {
  public:
    // A stretch of text in one style; unset fields take the label's own style.
    struct Run {
        std::string text;
        std::optional<Color> color;
        std::optional<int> size;
        bool bold = false;
        bool operator==(const Run&) const = default;
    };

    // The runs of `text`; with `rich` false the whole text is one plain run.
    static std::vector<Run> Parse(const std::string& text, bool rich);
    // The text without its tags.
    static std::string Strip(const std::string& text);
};

}  // namespace engine
