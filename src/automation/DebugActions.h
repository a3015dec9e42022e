#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

// Named actions that automation scripts of test runs call with "debug-call NAME ARGS..." to
// put the game into a state that would otherwise take many steps. Game code registers them at
// start-up; the script host runs them by name on the main thread.
class DebugActions {
  public:
    // Runs with the script's arguments; returns false and says why in `error` when it fails.
    using Action = std::function<bool(const std::vector<std::string>& args, std::string& error)>;
    // Runs with the line's text after the action's name, exactly as written (quotes kept).
    using TextAction = std::function<bool(const std::string& text, std::string& error)>;

    // Records `action` under `name`, replacing an earlier one of the same name.
    static void Register(const std::string& name, Action action);
    // Records an action that reads the raw text of its line instead of words.
    static void RegisterText(const std::string& name, TextAction action);
    // Runs the action `name` with the words `args`, or with `text` (the same words as written)
    // when it reads text; false with a reason in `error` when it is unknown or fails.
    static bool Run(const std::string& name, const std::vector<std::string>& args,
                    const std::string& text, std::string& error);
    // The same with the words joined by spaces as the text.
    static bool Run(const std::string& name, const std::vector<std::string>& args,
                    std::string& error);
    // True when an action of that name is registered.
    static bool Has(const std::string& name);
    // The registered names, sorted.
    static std::vector<std::string> Names();

  private:
    static std::map<std::string, Action>& Actions();
    static std::map<std::string, TextAction>& TextActions();
};
