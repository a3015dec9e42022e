// Debug actions for automation scripts that steer the mini game:
//   "minigame-force-judge JUDGE [COUNT]"   the next COUNT taps (default 1) are judged JUDGE
//                                          (Miss, Bad, Good or Perfect) wherever the handle is

#include <string>
#include <vector>

#include "automation/DebugActions.h"
#include "automation/ScriptArgs.h"
#include "minigame/MiniGameSlider.h"

namespace {

bool ForceJudge(const std::vector<std::string>& args, std::string& error) {
    ScriptArgs in(args, error);
    size_t judge = 0;
    int32_t count = 1;
    if (!in.Count(1, 2, "minigame-force-judge takes JUDGE [COUNT]") ||
        !in.ReadChoice(0, {"Miss", "Bad", "Good", "Perfect"}, judge) ||
        (in.Has(1) && !in.ReadId(1, count)))
        return false;
    MiniGameSlider::ForceJudge(static_cast<JudgeType>(judge), count);
    return true;
}

const bool registered = [] {
    DebugActions::Register("minigame-force-judge", ForceJudge);
    return true;
}();

}  // namespace
