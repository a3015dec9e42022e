#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Reveals a rich-text line a few characters per step. A whole tag counts as one character, and
// every shown text ends with the closing tags of the tags opened so far, so that no shown text
// holds an open tag (they go before a "<" shown as text that no ">" follows yet, which would
// otherwise read them as part of a tag). Characters are whole UTF-8 sequences.
class TextTyping {
  public:
    // Starts before the first character of `line`; `countPerStep` below 1 counts as 1.
    TextTyping(std::string line, int32_t countPerStep);

    // True when the whole line is shown (at once for an empty line).
    bool Finished() const { return position >= line.size(); }
    // Reveals up to `countPerStep` more characters and returns the text to show.
    const std::string& Step();
    // The whole line.
    const std::string& Line() const { return line; }
    // The text shown after the last step.
    const std::string& Shown() const { return shown; }

  private:
    // Takes the character (or tag) at the position into the shown part and moves past it.
    void Advance();

    std::string line;
    int32_t countPerStep;
    // Byte offset of the next character.
    size_t position = 0;
    // Closing tags of the open tags, the last opened last.
    std::vector<std::string> closingTags;
    std::string shown;
};
