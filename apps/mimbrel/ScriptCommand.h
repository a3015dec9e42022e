#pragma once

#include <string_view>

class ScriptCall;

// One command of the automation script language: its name, the words it takes, what it does and
// the function that runs it.
struct ScriptCommand {
    // Runs one line of this command; false when the line failed (the call has said why).
    using Handler = bool (*)(ScriptCall& call);

    std::string_view name;
    // The words after the name as the help shows them: NAME is one word, [NAME] an optional one,
    // NAME... one or more words, [NAME...] any number of words.
    std::string_view arguments;
    // What the command does, in one line.
    std::string_view summary;
    Handler handler = nullptr;
    // Whether the command sends input, which the app takes only once a first frame has run.
    bool input = false;

    // The fewest words the command takes after its name.
    int MinArguments() const;
    // The most words the command takes after its name; -1 when there is no limit.
    int MaxArguments() const;
};
