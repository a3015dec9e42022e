#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/scene/Component.h"
#include "engine/scene/WeakHandle.h"

namespace engine {

class Graphic;
class Image;
class Sprite;

// Plays an animator controller on its node: the current state's clip drives properties of the
// node and of nodes below it, transitions follow the parameters, and clip events call
// IAnimationEventReceiver components on the node. Each animator keeps its own parameters and
// state, so animators sharing a controller animate independently. It advances in its Update by
// game time (or unscaled time) times its speed. Shown again after being hidden, it starts from
// its default state with fresh parameters unless told to keep its state.
class Animator : public Component {
  public:
    // Reads a controller's JSON text by name (the app reads "animations/<name>.json" of the
    // ui package), or nothing.
    using ControllerSource = std::function<std::optional<std::string>(const std::string& name)>;

    const char* TypeName() const override { return "Animator"; }

    // Sets where controllers are read from; parsed controllers are kept by name.
    static void SetControllerSource(ControllerSource source);
    // The controller of that name, read and parsed once; null (logged) when it cannot be read.
    static std::shared_ptr<const AnimatorController> LoadController(const std::string& name);
    // Forgets the parsed controllers (tests and restarts).
    static void ClearControllerCache();

    // Plays `controller` from its default state with fresh parameters (null: stops animating).
    void SetController(std::shared_ptr<const AnimatorController> controller);
    // Sets the controller by name through the controller source.
    void SetControllerName(const std::string& name);
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller; }
    // The controller, reading the one named in the layout first when it was not read yet.
    const std::shared_ptr<const AnimatorController>& LoadedController() {
        EnsureController();
        return controller;
    }

    // Parameters; an unknown name or a parameter of another type is logged and ignored.
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name);
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name);
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name);

    // Jumps to a state at normalised time `normalizedTime` (an unknown state is logged).
    void Play(const std::string& stateName, float normalizedTime = 0);
    // The current state's name (the destination while cross-fading); empty without a controller.
    std::string CurrentStateName() const;
    // True when the current state has that name.
    bool IsInState(const std::string& stateName) const { return CurrentStateName() == stateName; }
    // Played time of the current state over its clip's length (grows past 1 while looping).
    float NormalizedTime() const;
    // True while cross-fading between two states.
    bool IsInTransition() const { return nextState >= 0; }

    // Speed factor of the whole animator (0 holds it).
    float Speed() const { return speed; }
    void SetSpeed(float s) { speed = s < 0 ? 0 : s; }
    // Advances by unscaled time (animations that play while the game is paused).
    bool UnscaledTime() const { return unscaledTime; }
    void SetUnscaledTime(bool v) { unscaledTime = v; }

    // Whether hiding and showing the node keeps the state and parameters; by default a shown
    // animator starts again from its default state with fresh parameters.
    bool KeepStateOnDisable() const { return keepStateOnDisable; }
    void SetKeepStateOnDisable(bool v) { keepStateOnDisable = v; }

    // True while advancing changes the pose or may take a transition: a cross-fade, a looping
    // clip, a clip short of its end, or an exit time still ahead.
    bool Animating() const;
    // Advances by `dt` seconds at once (Update calls it with the frame time).
    void Advance(float dt);

    void Configure(const nlohmann::json& fields, LayoutBinder& binder) override;
    void OnEnable() override;
    void Update() override;

  private:
    // One curve of one clip resolved to what it drives.
    struct Binding {
        const AnimationCurve* curve = nullptr;
        WeakHandle<Node> node;
        WeakHandle<Graphic> graphic;
        WeakHandle<Image> image;
        std::vector<std::shared_ptr<Sprite>> sprites;
        bool resolved = false;
        bool missing = false;
        bool spriteMissingLogged = false;
    };

    // Index of a parameter of that type (a bool getter also reads triggers), or -1 (logged).
    int Parameter(const std::string& name, AnimatorController::ParameterType type);
    // Loads the controller named in a layout on first need (the source may come up late).
    void EnsureController();
    void EnterState(int state, float normalizedTime);
    bool ConditionsHold(const AnimatorController::Transition& t) const;
    bool ExitTimeReached(const AnimatorController::Transition& t, float before, float after) const;
    // Looks for a transition to take and takes it; true when one was taken.
    bool TryTransitions(float normalizedBefore);
    void StartTransition(const AnimatorController::Transition& t);
    // Fires the events of `state` passed between clip times `from` and `to`; false when the
    // animator was destroyed or changed state meanwhile.
    bool FireEvents(int state, float from, float to, bool fromStart);
    void ApplyPose();
    Binding* Resolve(int clip, size_t curve);
    float StateLength(int state) const;
    float StateSpeed(int state) const;

    std::shared_ptr<const AnimatorController> controller;
    std::string controllerName;
    std::vector<float> values;
    std::vector<std::vector<Binding>> bindings;
    int currentState = -1;
    float stateTime = 0;
    bool stateFresh = true;
    int nextState = -1;
    float nextTime = 0;
    bool nextFresh = true;
    float transitionTime = 0;
    float transitionDuration = 0;
    float speed = 1;
    bool unscaledTime = false;
    bool keepStateOnDisable = false;
    // Counts state changes, so that an event handler's Play is noticed.
    unsigned long serial = 0;
    std::vector<std::string> unheardEvents;

    static inline ControllerSource controllerSource;
    static inline std::map<std::string, std::shared_ptr<const AnimatorController>> cache;
};

}  // namespace engine
