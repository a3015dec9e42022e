#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"

namespace engine {

// Splits text with rich-text tags into runs of one style. Tags: <color=#hex>..</color>,
// <size=N>..</size>, <b>..</b>, <i>..</i>; they nest. A tag that is malformed or not closed
// properly is kept as literal text.
class RichText {
  public:
    // A stretch of text in one style; unset fields take the label's own style.
    struct Run {
        std::string text;
        std::optional<Color> color;
        std::optional<int> size;
        bool bold = false;
        bool italic = false;
        bool operator==(const Run&) const = default;
    };

    // A drawn tag as written: "<name>", "<name=value>", "<name rest>" or "</name>".
    struct Tag {
        // Bytes from "<" to ">" inclusive.
        size_t length = 0;
        // "b", "i", "color" or "size".
        std::string name;
        bool closing = false;
        // The colour of a colour tag and the size of a size tag.
        std::optional<Color> color;
        std::optional<int> size;
    };

    // The runs of `text`; with `rich` false the whole text is one plain run.
    static std::vector<Run> Parse(const std::string& text, bool rich);
    // The text without its tags.
    static std::string Strip(const std::string& text);
    // The tag that starts at text[pos] when it is one that styles runs (the name is the text
    // after "<" or "</" up to the first "=", else the first blank, else the ">"); none for any
    // other bracketed text, which is shown as written. A closing tag is returned whether or not
    // one of its kind is open.
    static std::optional<Tag> ReadTag(const std::string& text, size_t pos);
};

}  // namespace engine
