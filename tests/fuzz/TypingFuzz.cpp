// Fuzz target: arbitrary text typed as a story line.
//
// The first byte sets the characters per step (its value modulo 8 minus 2: 0 and below count as
// 1); the rest is the line. It checks that the line takes at most one step per character, that
// no shown text leaves a tag the rich-text drawing knows open, and that the last step shows the
// whole line's text.

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Utf8Text.h"
#include "engine/render/RichText.h"
#include "friendship/TextTyping.h"

namespace {

void Check(bool condition) {
    if (!condition) __builtin_trap();
}

// True when `text` opens no tag it does not close: every drawn tag is matched in order.
bool AllClosed(const std::string& text) {
    std::vector<std::string> open;
    for (size_t i = 0; i < text.size();) {
        if (const auto tag = engine::RichText::ReadTag(text, i)) {
            if (!tag->closing) {
                open.push_back(tag->name);
            } else {
                for (auto it = open.rbegin(); it != open.rend(); ++it)
                    if (*it == tag->name) {
                        open.erase(std::next(it).base());
                        break;
                    }
            }
            i += tag->length;
            continue;
        }
        i += engine::Utf8Text::SequenceLength(text, i);
    }
    return open.empty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const int32_t count = static_cast<int32_t>(data[0] % 8) - 2;
    const std::string line(reinterpret_cast<const char*>(data + 1), size - 1);
    size_t characters = 0;
    for (size_t i = 0; i < line.size(); i += engine::Utf8Text::SequenceLength(line, i))
        ++characters;
    TextTyping typing(line, count);
    size_t steps = 0;
    while (!typing.Finished()) {
        const std::string& shown = typing.Step();
        // One step reveals at least one character: a line never takes more steps than it has
        // characters (a tag is several).
        Check(++steps <= characters);
        Check(AllClosed(shown));
    }
    // The last step shows the whole line's text.
    Check(engine::RichText::Strip(typing.Shown()) == engine::RichText::Strip(line));
    return 0;
}
