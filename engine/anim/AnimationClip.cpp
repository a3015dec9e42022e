/*
 * Builds a clip from JSON and maps playing time onto it. Parse reads the curves and events first,
 * because the latest time among them is the length used when the JSON gives no valid one; the
 * length it stores is above 0. LocalTime relies on that when it wraps by the length.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/layout/LayoutBinder.h"

namespace engine {

AnimationClip AnimationClip::Parse(const std::string& name, const nlohmann::json& j,
                                   const std::string& source) {
    AnimationClip clip;
    clip.name = name;
    if (!j.is_object()) {
        Log::ErrorF("{}: clip '{}' must be an object; it stays empty", source, name);
        return clip;
    }
    const std::string where = source + " clip '" + name + "'";
    clip.loop = LayoutBinder::Bool(j, "loop", false);
    float end = 0;
    if (auto c = j.find("curves"); c != j.end() && c->is_array())
        for (const auto& cj : *c)
            if (auto curve = AnimationCurve::Parse(cj, where)) {
                end = std::max(end, curve->EndTime());
                clip.curves.push_back(std::move(*curve));
            }
    if (auto e = j.find("events"); e != j.end() && e->is_array())
        for (const auto& ej : *e) {
            if (!ej.is_object() || !ej.contains("time") || !ej["time"].is_number() ||
                !ej.contains("function") || !ej["function"].is_string()) {
                Log::ErrorF("{}: an event needs a time and a function; skipped", where);
                continue;
            }
            Event ev;
            ev.time = std::max(ej["time"].get<float>(), 0.0f);
            ev.function = ej["function"].get<std::string>();
            // An argument that is not a string is kept as its JSON text, so the number 3 arrives
            // as "3".
            if (auto a = ej.find("arg"); a != ej.end())
                ev.arg = a->is_string() ? a->get<std::string>() : a->dump();
            end = std::max(end, ev.time);
            clip.events.push_back(std::move(ev));
        }
    // A stable sort keeps events of the same time in the order they were written.
    std::stable_sort(clip.events.begin(), clip.events.end(),
                     [](const Event& a, const Event& b) { return a.time < b.time; });
    // With a last key at 1.2 and an event at 1.5 the default is 1.5; a valid explicit length
    // replaces it even when shorter.
    float length = end;
    if (auto l = j.find("length"); l != j.end()) {
        if (l->is_number() && l->get<float>() > 0)
            length = l->get<float>();
        else
            Log::WarningF("{}: length must be a positive number", where);
    }
    clip.length = length > 0 ? length : 1.0f;
    return clip;
}

float AnimationClip::LocalTime(float stateTime) const {
    if (stateTime <= 0) return 0;
    // With length 2, state time 5 is held at 2 without looping and wraps to 1 with it.
    if (!loop) return std::min(stateTime, length);
    return std::fmod(stateTime, length);
}

}  // namespace engine
