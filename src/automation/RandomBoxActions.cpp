// Debug actions for automation scripts about the random box:
//   "randombox-force ID ..."    the next draws of the random box give these prizes in order (pool
//                               ids: colour variations, or hairs for their two-colour version);
//                               an id that is not in the box is refused, and a forced id that a
//                               star-ticket draw could not give (held, or not rare while rare ones
//                               are left) is dropped with a log line when its draw comes

#include <string>
#include <vector>

#include "automation/DebugActions.h"
#include "automation/ScriptArgs.h"
#include "economy/RandomBox.h"
#include "economy/RandomBoxManager.h"

namespace {

using Args = std::vector<std::string>;

bool ForcePrizes(const Args& args, std::string& error) {
    ScriptArgs in(args, error);
    std::vector<int32_t> ids;
    if (!in.Count(1, ScriptArgs::NoLimit, "randombox-force ID ...") || !in.ReadInts(0, ids))
        return false;
    RandomBox* box = RandomBox::Instance();
    if (!box || !box->randomBoxManager)
        return in.Fail("randombox-force: no random box in the scene");
    return box->randomBoxManager->Pool().Force(ids, error);
}

const bool registered = [] {
    DebugActions::Register("randombox-force", ForcePrizes);
    return true;
}();

}  // namespace
