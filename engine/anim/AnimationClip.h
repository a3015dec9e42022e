#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"

namespace engine {

// A named set of curves over a length of time, with events at points of it. A looping clip
// starts again at its end; a clip that does not loop holds its last pose.
class AnimationClip {
  public:
    // A call of a named handler at a time of the clip.
    struct Event {
        float time = 0;
        std::string function;
        std::string arg;
    };

    // Reads {"length", "loop", "curves": [...], "events": [...]}. The length defaults to the
    // last key or event time. Bad curves and events are logged (naming `source`) and skipped.
    static AnimationClip Parse(const std::string& name, const nlohmann::json& j,
                               const std::string& source);

    const std::string& Name() const { return name; }
    // Length in seconds (never 0: an empty clip lasts one second for normalised time).
    float Length() const { return length; }
    bool Loop() const { return loop; }
    const std::vector<AnimationCurve>& Curves() const { return curves; }
    const std::vector<Event>& Events() const { return events; }
    // Clip time shown at `stateTime` seconds of playing: wrapped when looping, else held.
    float LocalTime(float stateTime) const;

  private:
    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<AnimationCurve> curves;
    std::vector<Event> events;
};

}  // namespace engine
