/*
 * Keeps word actions and raw-text actions in two maps and sends a call to whichever one holds the
 * name. Registering erases the name from the other map, so a name is in one map at most and its
 * latest registration wins.
 */
#include "automation/DebugActions.h"

#include <algorithm>

std::map<std::string, DebugActions::Action>& DebugActions::Actions() {
    // Built on the first call, so registrations made by static initialisers elsewhere find a
    // constructed map whatever their order.
    static std::map<std::string, Action> actions;
    return actions;
}

std::map<std::string, DebugActions::TextAction>& DebugActions::TextActions() {
    static std::map<std::string, TextAction> actions;
    return actions;
}

void DebugActions::Register(const std::string& name, Action action) {
    TextActions().erase(name);
    Actions()[name] = std::move(action);
}

void DebugActions::RegisterText(const std::string& name, TextAction action) {
    Actions().erase(name);
    TextActions()[name] = std::move(action);
}

bool DebugActions::Run(const std::string& name, const std::vector<std::string>& args,
                       const std::string& text, std::string& error) {
    if (auto textAction = TextActions().find(name); textAction != TextActions().end())
        return textAction->second(text, error);
    auto it = Actions().find(name);
    if (it == Actions().end()) {
        error = "unknown debug action '" + name + "'";
        return false;
    }
    return it->second(args, error);
}

bool DebugActions::Run(const std::string& name, const std::vector<std::string>& args,
                       std::string& error) {
    std::string text;
    // No space is added while the text is still empty, so leading empty words vanish but inner
    // ones leave a double space.
    for (const std::string& word : args) text += (text.empty() ? "" : " ") + word;
    return Run(name, args, text, error);
}

bool DebugActions::Has(const std::string& name) {
    return Actions().contains(name) || TextActions().contains(name);
}

std::vector<std::string> DebugActions::Names() {
    std::vector<std::string> names;
    for (const auto& entry : Actions()) names.push_back(entry.first);
    for (const auto& entry : TextActions()) names.push_back(entry.first);
    // Each map is ordered only within itself, so the two appended runs need one sort.
    std::sort(names.begin(), names.end());
    return names;
}
