// Debug actions for automation scripts that steer the simulated advertising networks:
//   "ads-set-paid VALUE CODE"   the fallback network's next paid report: VALUE in CODE
//   "ads-fail-next-show"        the next advertisement fails to open its screen

#include <string>
#include <vector>

#include "automation/DebugActions.h"
#include "automation/ScriptArgs.h"
#include "engine/services/Services.h"

namespace {

bool SetPaid(const std::vector<std::string>& args, std::string& error) {
    ScriptArgs in(args, error);
    int32_t value = 0;
    if (!in.Count(2, 2, "ads-set-paid takes VALUE CODE") || !in.ReadId(0, value)) return false;
    if (in[1].empty()) return in.Fail("ads-set-paid needs a currency CODE");
    engine::Services::Get().ads.SetNextPaid(value, in[1]);
    return true;
}

bool FailNextShow(const std::vector<std::string>& args, std::string& error) {
    ScriptArgs in(args, error);
    if (!in.None("ads-fail-next-show")) return false;
    engine::Services::Get().ads.FailNextShow();
    return true;
}

const bool registered = [] {
    DebugActions::Register("ads-set-paid", SetPaid);
    DebugActions::Register("ads-fail-next-show", FailNextShow);
    return true;
}();

}  // namespace
