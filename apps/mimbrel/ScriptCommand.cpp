/*
 * Works out how many words a command takes from the same description the help prints, so the two
 * cannot drift apart. "PATH DX DY [SECONDS]" gives 3 to 4, "NAME [K=V...]" at least 1 without
 * limit.
 */
#include "ScriptCommand.h"

namespace {

// Calls `visit(optional, repeated)` for every word of an argument description.
template <typename Visit>
void ForEachArgument(std::string_view arguments, Visit visit) {
    size_t i = 0;
    while (i < arguments.size()) {
        if (arguments[i] == ' ') {
            ++i;
            continue;
        }
        // The last word has no space after it; the clamp turns npos into the end of the text.
        const size_t end = std::min(arguments.find(' ', i), arguments.size());
        const std::string_view word = arguments.substr(i, end - i);
        visit(word.starts_with('['), word.ends_with("...") || word.ends_with("...]"));
        i = end;
    }
}

}  // namespace

int ScriptCommand::MinArguments() const {
    int count = 0;
    ForEachArgument(arguments, [&](bool optional, bool) { count += optional ? 0 : 1; });
    return count;
}

int ScriptCommand::MaxArguments() const {
    int count = 0;
    bool unlimited = false;
    ForEachArgument(arguments, [&](bool, bool repeated) {
        ++count;
        unlimited = unlimited || repeated;
    });
    return unlimited ? -1 : count;
}
