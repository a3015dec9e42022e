/*
 * Builds a shared, read-only controller from JSON text, replacing the names that tie its parts
 * together with indices. Parse rejects text that is not a JSON object and turns exceptions into
 * null; Build then fills parameters, clips, states, the default state and transitions in that
 * order, since later sections look up earlier ones by name. Entries that cannot be used are logged
 * and dropped, except that a state with an unknown clip stays without one. Stored transitions and
 * conditions therefore hold indices that fit the finished lists.
 */
#include "engine/anim/AnimatorController.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/layout/LayoutBinder.h"

namespace engine {

namespace {

using Json = nlohmann::json;

// The match is exact and case-sensitive; a missing type arrives as an empty string and gives
// nothing, which makes Build skip the parameter.
std::optional<AnimatorController::ParameterType> ParseType(const std::string& s) {
    using T = AnimatorController::ParameterType;
    if (s == "bool") return T::Bool;
    if (s == "trigger") return T::Trigger;
    if (s == "int") return T::Int;
    if (s == "float") return T::Float;
    return std::nullopt;
}

// The two boolean tests have two spellings each. Whether a mode suits the parameter's type is
// checked in Build, where that type is known.
std::optional<AnimatorController::ConditionMode> ParseMode(const std::string& s) {
    using M = AnimatorController::ConditionMode;
    if (s == "true" || s == "if") return M::If;
    if (s == "false" || s == "ifNot") return M::IfNot;
    if (s == "equals") return M::Equals;
    if (s == "notEqual") return M::NotEqual;
    if (s == "greater") return M::Greater;
    if (s == "less") return M::Less;
    return std::nullopt;
}

}  // namespace

// The first match wins when names repeat. An empty name gives -1, because Build stores only states
// with a name, and so a transition lacking an end is rejected.
int AnimatorController::FindState(const std::string& stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(const std::string& parameterName) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameterName) return static_cast<int>(i);
    return -1;
}

std::shared_ptr<const AnimatorController> AnimatorController::Parse(const std::string& text,
                                                                    const std::string& sourceName) {
    // The false argument turns off exceptions for syntax errors; bad text yields a discarded value
    // instead, tested next.
    const Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::ErrorF("{}: animator controller does not parse as a JSON object", sourceName);
        return nullptr;
    }
    // Conversions inside Build can still throw on unexpected values. The partly built controller
    // is then released and the caller gets null.
    try {
        return Build(j, sourceName);
    } catch (const std::exception& e) {
        Log::ErrorF("{}: animator controller could not be read: {}", sourceName, e.what());
        return nullptr;
    }
}

std::shared_ptr<const AnimatorController> AnimatorController::Build(const nlohmann::json& j,
                                                                    const std::string& sourceName) {
    auto c = std::make_shared<AnimatorController>();
    c->name = sourceName;
    const std::string& src = sourceName;

    if (auto p = j.find("parameters"); p != j.end() && p->is_array())
        for (const auto& pj : *p) {
            // An entry that is not an object gets an empty name here, so it takes the same skip
            // path as a nameless one.
            const std::string pname = pj.is_object() ? LayoutBinder::String(pj, "name", "") : "";
            auto type =
                pj.is_object() ? ParseType(LayoutBinder::String(pj, "type", "")) : std::nullopt;
            if (pname.empty() || !type) {
                Log::ErrorF(
                    "{}: a parameter needs a name and a type (bool, trigger, int, float); skipped",
                    src);
                continue;
            }
            Parameter param{pname, *type, 0};
            // Defaults of every type are held as float: true becomes 1, a number is kept, and any
            // other kind of value leaves 0.
            if (auto d = pj.find("default"); d != pj.end()) {
                if (d->is_boolean())
                    param.defaultValue = d->get<bool>() ? 1.0f : 0.0f;
                else if (d->is_number())
                    param.defaultValue = d->get<float>();
            }
            // A trigger starts unset whatever the text says, so a fresh animator does not begin
            // with one already fired.
            if (*type == ParameterType::Trigger) param.defaultValue = 0;
            c->parameters.push_back(param);
        }

    // The JSON library keeps object members sorted by key, so clip indices follow name order
    // rather than the order in the text.
    if (auto cl = j.find("clips"); cl != j.end() && cl->is_object())
        for (auto it = cl->begin(); it != cl->end(); ++it)
            c->clips.push_back(AnimationClip::Parse(it.key(), it.value(), src));

    if (auto s = j.find("states"); s != j.end() && s->is_array())
        for (const auto& sj : *s) {
            const std::string sname = sj.is_object() ? LayoutBinder::String(sj, "name", "") : "";
            if (sname.empty()) {
                Log::ErrorF("{}: a state needs a name; skipped", src);
                continue;
            }
            State state{sname, -1, 1};
            const std::string clipName = LayoutBinder::String(sj, "clip", "");
            for (size_t i = 0; i < c->clips.size(); ++i)
                if (c->clips[i].Name() == clipName) state.clip = static_cast<int>(i);
            if (!clipName.empty() && state.clip < 0)
                Log::ErrorF("{}: state '{}' names the unknown clip '{}'", src, sname, clipName);
            // A negative speed becomes 0, for example -2 gives 0, so time in a state cannot run
            // backwards; a value that is not a number leaves 1.
            if (auto sp = sj.find("speed"); sp != sj.end() && sp->is_number())
                state.speed = std::max(sp->get<float>(), 0.0f);
            c->states.push_back(state);
        }
    if (c->states.empty()) Log::WarningF("{}: animator controller has no states", src);

    const std::string def = LayoutBinder::String(j, "defaultState", "");
    // Without a name the first state is the default, or -1 when there are no states.
    c->defaultState = def.empty() ? (c->states.empty() ? -1 : 0) : c->FindState(def);
    if (!def.empty() && c->defaultState < 0) {
        Log::ErrorF("{}: unknown default state '{}'; the first state is used", src, def);
        c->defaultState = c->states.empty() ? -1 : 0;
    }

    if (auto t = j.find("transitions"); t != j.end() && t->is_array())
        for (const auto& tj : *t) {
            if (!tj.is_object()) continue;
            const std::string from = LayoutBinder::String(tj, "from", "");
            const std::string to = LayoutBinder::String(tj, "to", "");
            Transition tr;
            // Here -1 means both "Any" and a failed lookup, so the check below goes by the text of
            // `from` to tell them apart.
            tr.from = from == "Any" ? -1 : c->FindState(from);
            tr.to = c->FindState(to);
            if ((from != "Any" && tr.from < 0) || tr.to < 0) {
                Log::ErrorF("{}: transition '{}' -> '{}' names an unknown state; skipped", src,
                            from, to);
                continue;
            }
            tr.hasExitTime = LayoutBinder::Bool(tj, "hasExitTime", false);
            tr.exitTime = LayoutBinder::Float(tj, "exitTime", 1.0f);
            tr.duration = std::max(LayoutBinder::Float(tj, "duration", 0.0f), 0.0f);
            tr.canTransitionToSelf = LayoutBinder::Bool(tj, "canTransitionToSelf", false);
            // The flag lets the loop go on and log every bad condition before the transition is
            // dropped. Dropping only the condition would let the transition fire with fewer tests
            // than were written.
            bool bad = false;
            if (auto conds = tj.find("conditions"); conds != tj.end() && conds->is_array())
                for (const auto& cj : *conds) {
                    const std::string pname =
                        cj.is_object() ? LayoutBinder::String(cj, "param", "") : "";
                    Condition cond;
                    cond.parameter = c->FindParameter(pname);
                    if (cond.parameter < 0) {
                        Log::ErrorF("{}: transition '{}' -> '{}' tests the unknown parameter '{}'",
                                    src, from, to, pname);
                        bad = true;
                        continue;
                    }
                    const auto type = c->parameters[cond.parameter].type;
                    const bool numeric = type == ParameterType::Int || type == ParameterType::Float;
                    // A trigger named alone tests for being set, while an int given only "value":
                    // 3 tests for equality with 3.
                    const std::string modeName =
                        LayoutBinder::String(cj, "mode", numeric ? "equals" : "true");
                    auto mode = ParseMode(modeName);
                    // The inner comparison is true for the four number modes, so numbers need one
                    // of those and bools and triggers need If or IfNot. "greater" on a bool
                    // compares false with true and is rejected. The empty mode is tested first
                    // because the rest reads it.
                    if (!mode ||
                        numeric != (*mode != ConditionMode::If && *mode != ConditionMode::IfNot)) {
                        Log::ErrorF("{}: condition mode '{}' does not fit parameter '{}'", src,
                                    modeName, pname);
                        bad = true;
                        continue;
                    }
                    cond.mode = *mode;
                    cond.threshold = LayoutBinder::Float(cj, "value", 0.0f);
                    tr.conditions.push_back(cond);
                }
            if (bad) {
                Log::ErrorF("{}: transition '{}' -> '{}' skipped", src, from, to);
                continue;
            }
            // An empty condition list has nothing that can fail, so without an exit time there
            // would be nothing to hold the transition back.
            if (tr.conditions.empty() && !tr.hasExitTime) {
                Log::ErrorF(
                    "{}: transition '{}' -> '{}' has neither conditions nor an exit time; skipped",
                    src, from, to);
                continue;
            }
            // Accepted transitions keep their order from the text.
            c->transitions.push_back(std::move(tr));
        }
    return c;
}

}  // namespace engine
