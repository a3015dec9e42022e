#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

// An animator's definition, read from JSON: parameters, states playing clips, and transitions
// between them. It is shared and never changes; every Animator keeps its own runtime state.
//
//   {"parameters": [{"name": "Open", "type": "trigger"}, {"name": "IsCapsule", "type": "bool",
//                    "default": true}, {"name": "Level", "type": "int"}, {"name": "F", "type":
//                    "float"}],
//    "defaultState": "Idle",
//    "states": [{"name": "Idle", "clip": "Idle", "speed": 1}, ...],
//    "transitions": [{"from": "Idle" | "Any", "to": "Open", "conditions": [{"param": "Open"},
//                     {"param": "IsCapsule", "mode": "true" | "false"},
//                     {"param": "Level", "mode": "equals" | "notEqual" | "greater" | "less",
//                      "value": 3}],
//                     "hasExitTime": false, "exitTime": 1, "duration": 0,
//                     "canTransitionToSelf": false}],
//    "clips": {"Idle": {clip}, ...}}
class AnimatorController {
  public:
    // Kinds of parameters.
    enum class ParameterType { Bool, Trigger, Int, Float };
    // A parameter with its starting value (bools and triggers as 0 or 1).
    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Bool;
        float defaultValue = 0;
    };
    // How a condition compares its parameter.
    enum class ConditionMode { If, IfNot, Equals, NotEqual, Greater, Less };
    // One test a transition needs.
    struct Condition {
        int parameter = -1;
        ConditionMode mode = ConditionMode::If;
        float threshold = 0;
    };
    // A move from one state (or from any state, `from` = -1) to another.
    struct Transition {
        int from = -1;
        int to = 0;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        // Normalised time of the source state at which the transition may go.
        float exitTime = 1;
        // Cross-fade in seconds; 0 switches at once.
        float duration = 0;
        // Any-state transitions only: whether it may fire while already in `to`.
        bool canTransitionToSelf = false;
    };
    // A state playing a clip (-1: none) at a speed.
    struct State {
        std::string name;
        int clip = -1;
        float speed = 1;
    };

    // Parses a controller; null (logged) when the text is not a JSON object. Bad parameters,
    // states, transitions, conditions, clips and curves are logged and skipped.
    static std::shared_ptr<const AnimatorController> Parse(const std::string& text,
                                                           const std::string& sourceName);

    const std::string& Name() const { return name; }
    const std::vector<Parameter>& Parameters() const { return parameters; }
    const std::vector<State>& States() const { return states; }
    const std::vector<Transition>& Transitions() const { return transitions; }
    const std::vector<AnimationClip>& Clips() const { return clips; }
    // The state entered first (-1 when there is no state).
    int DefaultState() const { return defaultState; }
    // Index of the state or parameter of that name, or -1.
    int FindState(const std::string& stateName) const;
    int FindParameter(const std::string& parameterName) const;

  private:
    // Reads the parsed JSON object.
    static std::shared_ptr<const AnimatorController> Build(const nlohmann::json& j,
                                                           const std::string& sourceName);

    std::string name;
    std::vector<Parameter> parameters;
    std::vector<State> states;
    std::vector<Transition> transitions;
    std::vector<AnimationClip> clips;
    int defaultState = -1;
};

}  // namespace engine
