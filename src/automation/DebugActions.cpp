#include "automation/DebugActions.h"

std::map<std::string, DebugActions::Action>& DebugActions::Actions() {
    static std::map<std::string, Action> actions;
    return actions;
}

void DebugActions::Register(const std::string& name, Action action) {
    Actions()[name] = std::move(action);
}

bool DebugActions::Run(const std::string& name, const std::vector<std::string>& args,
                       std::string& error) {
    auto it = Actions().find(name);
    if (it == Actions().end()) {
        error = "unknown debug action '" + name + "'";
        return false;
    }
    return it->second(args, error);
}

bool DebugActions::Has(const std::string& name) {
    return Actions().contains(name);
}

std::vector<std::string> DebugActions::Names() {
    std::vector<std::string> names;
    for (const auto& entry : Actions()) names.push_back(entry.first);
    return names;
}
