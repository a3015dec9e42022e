/*
 * Checks, repairs and splits UTF-8 text by way of two helpers. EachSequence decodes code points
 * and reports ill-formed bytes, which serves the validity check and the two repairs. Boundaries
 * asks ICU for grapheme offsets, which serves splitting, counting and cutting. The second group
 * expects well-formed text, so unchecked input goes through the first group beforehand.
 */
#include "engine/core/Utf8Text.h"

#include <unicode/ubrk.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <memory>

namespace engine {

namespace {

// Walks `text` sequence by sequence; `visit(start, length, wellFormed)` sees every byte once.
template <typename Visit>
void EachSequence(std::string_view text, Visit visit) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const int32_t length = static_cast<int32_t>(text.size());
    int32_t i = 0;
    while (i < length) {
        const int32_t start = i;
        UChar32 c = 0;
        // U8_NEXT moves i past the sequence and sets c negative when it is ill-formed, so the loop
        // always advances.
        U8_NEXT(bytes, i, length, c);
        visit(static_cast<size_t>(start), static_cast<size_t>(i - start), c >= 0);
    }
}

// The byte offsets of the grapheme boundaries of well-formed `text`, its start and end included.
std::vector<size_t> Boundaries(std::string_view text) {
    // N characters give N + 1 offsets. Empty text gives just {0}, so callers can subtract 1 from
    // the size.
    std::vector<size_t> out{0};
    if (text.empty()) return out;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UText, decltype(&utext_close)> utext(
        utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status),
        &utext_close);
    // Declared after utext so that it is destroyed first, while the text it iterates over is still
    // open.
    std::unique_ptr<UBreakIterator, decltype(&ubrk_close)> breaks(
        U_SUCCESS(status) ? ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status) : nullptr,
        &ubrk_close);
    if (U_SUCCESS(status) && breaks) ubrk_setUText(breaks.get(), utext.get(), &status);
    if (U_FAILURE(status) || !breaks) {
        // Without ICU's data every code point stands alone.
        EachSequence(text,
                     [&](size_t start, size_t length, bool) { out.push_back(start + length); });
        return out;
    }
    // ubrk_next starts with the first boundary after 0, so the 0 already in the list is not
    // repeated. Offsets over a UTF-8 UText are in bytes.
    for (int32_t at = ubrk_next(breaks.get()); at != UBRK_DONE; at = ubrk_next(breaks.get()))
        out.push_back(static_cast<size_t>(at));
    if (out.back() != text.size()) out.push_back(text.size());
    return out;
}

}  // namespace

bool Utf8Text::IsValid(std::string_view text) {
    bool valid = true;
    EachSequence(text, [&](size_t, size_t, bool wellFormed) { valid = valid && wellFormed; });
    return valid;
}

std::string Utf8Text::WithoutInvalid(std::string_view text, size_t* dropped) {
    std::string out;
    out.reserve(text.size());
    size_t left = 0;
    EachSequence(text, [&](size_t start, size_t length, bool wellFormed) {
        if (wellFormed)
            out.append(text.substr(start, length));
        else
            left += length;
    });
    // Written even when nothing was left out, so the caller's old value never lingers.
    if (dropped) *dropped = left;
    return out;
}

std::string Utf8Text::WithReplacement(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    EachSequence(text, [&](size_t start, size_t length, bool wellFormed) {
        // The replacement is U+FFFD in three bytes, so the result can outgrow the reserved size.
        out.append(wellFormed ? text.substr(start, length) : std::string_view("\xEF\xBF\xBD"));
    });
    return out;
}

std::vector<std::string> Utf8Text::Characters(std::string_view text) {
    const std::vector<size_t> at = Boundaries(text);
    std::vector<std::string> out;
    out.reserve(at.size() - 1);
    for (size_t i = 1; i < at.size(); ++i)
        out.emplace_back(text.substr(at[i - 1], at[i] - at[i - 1]));
    return out;
}

size_t Utf8Text::CharacterCount(std::string_view text) {
    return Boundaries(text).size() - 1;
}

std::string Utf8Text::CutToCharacters(std::string_view text, size_t limit) {
    const std::vector<size_t> at = Boundaries(text);
    // For "abc" the offsets are {0, 1, 2, 3}: limit 3 returns it whole, limit 2 cuts at offset 2
    // and gives "ab".
    if (limit + 1 >= at.size()) return std::string(text);
    return std::string(text.substr(0, at[limit]));
}

size_t Utf8Text::SequenceLength(std::string_view text, size_t pos) {
    if (pos >= text.size()) return 0;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    int32_t i = static_cast<int32_t>(pos);
    UChar32 c = 0;
    U8_NEXT(bytes, i, static_cast<int32_t>(text.size()), c);
    // An ill-formed start counts as one byte however far U8_NEXT moved, so a caller stepping
    // through retries at the next byte.
    return c >= 0 ? static_cast<size_t>(i) - pos : 1;
}

}  // namespace engine
