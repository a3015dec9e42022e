// Debug actions for automation scripts that prepare the log for later expectations:
//   "clear-log"                 forgets the kept log lines, so that later counts start at 0

#include <string>
#include <vector>

#include "automation/DebugActions.h"
#include "automation/ScriptArgs.h"
#include "engine/core/Log.h"

namespace {

bool ClearLog(const std::vector<std::string>& args, std::string& error) {
    ScriptArgs in(args, error);
    if (!in.None("clear-log")) return false;
    engine::Log::Clear();
    return true;
}

const bool registered = [] {
    DebugActions::Register("clear-log", ClearLog);
    return true;
}();

}  // namespace
