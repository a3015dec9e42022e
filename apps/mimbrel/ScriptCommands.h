#pragma once

#include <span>
#include <string>
#include <string_view>

#include "ScriptCommand.h"

// The automation script language: every command once, with its arguments and handler. The
// runner checks argument counts and dispatches from this table, and the help is printed from it.
class ScriptCommands {
  public:
    // Every command, in the order the help lists them.
    static std::span<const ScriptCommand> All();
    // The command called `name`, or null.
    static const ScriptCommand* Find(std::string_view name);
    // One line per command: name and arguments, then what it does.
    static std::string Help();
};
