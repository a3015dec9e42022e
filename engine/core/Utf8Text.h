#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Checks and cuts UTF-8 text where it enters the app. Well-formed means what the Unicode
// standard allows: no overlong forms, no surrogates, nothing past U+10FFFF. Characters are
// grapheme clusters (what a reader sees as one character: a family emoji, a flag, a letter with
// its combining marks, a Hangul syllable of conjoining jamo), found with ICU's break iterator.
class Utf8Text {
  public:
    // True when every byte of `text` belongs to a well-formed sequence.
    static bool IsValid(std::string_view text);
    // `text` without its ill-formed sequences; `dropped` (when given) counts the bytes left out.
    static std::string WithoutInvalid(std::string_view text, size_t* dropped = nullptr);
    // `text` with each ill-formed sequence replaced by U+FFFD.
    static std::string WithReplacement(std::string_view text);
    // The grapheme clusters of well-formed `text`, in order.
    static std::vector<std::string> Characters(std::string_view text);
    // The number of grapheme clusters of well-formed `text`.
    static size_t CharacterCount(std::string_view text);
    // Bytes of the code point that starts at text[pos] (1 for an ill-formed byte, 0 at the end).
    static size_t SequenceLength(std::string_view text, size_t pos);
    // The longest start of well-formed `text` that holds at most `limit` grapheme clusters.
    static std::string CutToCharacters(std::string_view text, size_t limit);
};

}  // namespace engine
