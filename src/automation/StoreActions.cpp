// Debug actions for automation scripts about the store:
//   "boutique-force SHOPINDEX ID ..."   the next pieces that boutique item SHOPINDEX gives, in
//                                       order; refused when the item is not on sale or an id is
//                                       not a piece it could give now

#include <string>
#include <vector>

#include "automation/DebugActions.h"
#include "automation/ScriptArgs.h"
#include "economy/StoreBoutiqueItem.h"
#include "engine/scene/World.h"

namespace {

using Args = std::vector<std::string>;

bool ForceBoutique(const Args& args, std::string& error) {
    ScriptArgs in(args, error);
    int32_t shopIndex = 0;
    std::vector<int32_t> ids;
    if (!in.Count(2, ScriptArgs::NoLimit, "boutique-force SHOPINDEX ID ...") ||
        !in.ReadId(0, shopIndex) || !in.ReadInts(1, ids))
        return false;
    for (StoreBoutiqueItem* item :
         engine::World::Instance().FindObjectsOfType<StoreBoutiqueItem>(true)) {
        if (item->shopIndex != shopIndex) continue;
        if (!item->IsOpenDate()) return in.Fail("boutique item " + args[0] + " is not on sale");
        // The contents are listed the first time the store opens; forcing may come first.
        item->BuildCandidates();
        if (!item->Candidates().Force(ids, error)) {
            error = "boutique-force: " + error;
            return false;
        }
        return true;
    }
    return in.Fail("no boutique item " + args[0]);
}

const bool registered = [] {
    DebugActions::Register("boutique-force", ForceBoutique);
    return true;
}();

}  // namespace
