#include "friendship/TextTyping.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/Utf8Text.h"
#include "engine/render/RichText.h"

TextTyping::TextTyping(std::string line, int32_t countPerStep)
    : line(std::move(line)), countPerStep(std::max(countPerStep, 1)) {}

void TextTyping::Advance() {
    if (const std::optional<engine::RichText::Tag> tag =
            engine::RichText::ReadTag(line, position)) {
        const std::string closing = "</" + tag->name + ">";
        if (!tag->closing) {
            closingTags.push_back(closing);
        } else if (auto open = std::find(closingTags.rbegin(), closingTags.rend(), closing);
                   open != closingTags.rend()) {
            // The tag closes the latest open one of its name (one closing nothing is text).
            closingTags.erase(std::next(open).base());
        }
        position += tag->length;
        return;
    }
    position += engine::Utf8Text::SequenceLength(line, position);
}

const std::string& TextTyping::Step() {
    for (int32_t i = 0; i < countPerStep && !Finished(); ++i) Advance();
    // A "<" shown as text with no ">" after it yet would make a tag of the closing tags; they
    // go before the first such "<" then (the first after the last ">" shown).
    size_t closeAt = position;
    if (position > 0) {
        const size_t lastClose = line.rfind('>', position - 1);
        const size_t open = line.find('<', lastClose == std::string::npos ? 0 : lastClose + 1);
        if (open < position) closeAt = open;
    }
    shown.assign(line, 0, closeAt);
    for (auto it = closingTags.rbegin(); it != closingTags.rend(); ++it) shown += *it;
    shown.append(line, closeAt, position - closeAt);
    return shown;
}
