// Debug actions for automation scripts about the random box:
//   "randombox-force ID ..."    the next draws of the random box give these prizes in order (pool
//                               ids: colour variations, or hairs for their two-colour version);
//                               an id that is not in the box is refused, and a forced id that a
//                               star-ticket draw could not give (held, or not rare while rare ones
//                               are left) is dropped with a log line when its draw comes
//   "randombox-boutique-result SOLDOUT ID ..."  shows boutique pieces as a boutique purchase
//                               does, without giving them: one id in the single result, more
//                               in the multiple one; SOLDOUT 1 hides the more-buttons, which
//                               otherwise log what they would buy

#include <string>
#include <vector>

#include "automation/DebugActions.h"
#include "automation/ScriptArgs.h"
#include "economy/RandomBox.h"
#include "economy/RandomBoxManager.h"
#include "economy/RandomBoxMultiResult.h"
#include "economy/RandomBoxResult.h"
#include "engine/core/Log.h"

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

bool ShowBoutiqueResult(const Args& args, std::string& error) {
    ScriptArgs in(args, error);
    bool soldOut = false;
    std::vector<int32_t> ids;
    if (!in.Count(2, ScriptArgs::NoLimit, "randombox-boutique-result SOLDOUT ID ...") ||
        !in.ReadSwitch(0, soldOut) || !in.ReadInts(1, ids))
        return false;
    BoutiqueShowing boutique;
    boutique.soldOut = soldOut;
    boutique.purchase = [] { engine::Log::Info("Boutique: one more piece asked for"); };
    boutique.multiPurchase = [] { engine::Log::Info("Boutique: ten more pieces asked for"); };
    if (ids.size() == 1) {
        RandomBoxResult* result = RandomBoxResult::Instance();
        if (!result) return in.Fail("randombox-boutique-result: no result popup in the scene");
        return result->OpenBoutique(ids.front(), boutique) ||
               in.Fail("randombox-boutique-result: " + std::to_string(ids.front()) +
                       " names no row");
    }
    RandomBoxMultiResult* result = RandomBoxMultiResult::Instance();
    if (!result) return in.Fail("randombox-boutique-result: no result popup in the scene");
    result->OpenBoutique(ids, boutique);
    return true;
}

const bool registered = [] {
    DebugActions::Register("randombox-force", ForcePrizes);
    DebugActions::Register("randombox-boutique-result", ShowBoutiqueResult);
    return true;
}();

}  // namespace
