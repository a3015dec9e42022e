// Debug actions for automation scripts that steer the spin wheel:
//   "spinwheel-force-segment N"   the next spin stops on segment N (0 to 7) whatever the weights

#include <string>
#include <vector>

#include "automation/DebugActions.h"
#include "automation/ScriptArgs.h"
#include "economy/SpinWheel.h"

namespace {

// The wheel's segments.
constexpr int32_t SegmentCount = 8;

bool ForceSegment(const std::vector<std::string>& args, std::string& error) {
    ScriptArgs in(args, error);
    int32_t segment = 0;
    if (!in.Count(1, 1, "spinwheel-force-segment takes N") || !in.ReadInt(0, segment)) return false;
    if (segment < 0 || segment >= SegmentCount)
        return in.Fail("spinwheel-force-segment: the segment " + std::to_string(segment) +
                       " is not between 0 and 7");
    SpinWheel::ForceSegment(segment);
    return true;
}

const bool registered = [] {
    DebugActions::Register("spinwheel-force-segment", ForceSegment);
    return true;
}();

}  // namespace
