/*
 * Runs a state machine that poses a node and the nodes below it from keyframed clips. Update hands
 * the frame time to Advance, which moves the state clocks, fires the clip events passed, takes a
 * transition or carries a running cross-fade on, and lastly writes the sampled pose. Parameter
 * setters merely store numbers in `values`, which the transition conditions read at the next
 * Advance. Curves reach their nodes through `bindings`, filled in on first use and dropped with
 * the controller. Event handlers may call back into the animator or destroy it, so code that fires
 * events must check the result before touching members again.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/IAnimationEventReceiver.h"
#include "engine/core/Log.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutBinder.h"
#include "engine/render/AtlasRegistry.h"
#include "engine/render/Graphic.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"
#include "engine/scene/Time.h"

namespace engine {

MIMBREL_REGISTER_COMPONENT(Animator)

namespace {

using Property = AnimationCurve::Property;
using Values = std::array<float, 4>;
using ParameterType = AnimatorController::ParameterType;

const char* TypeWord(ParameterType t) {
    switch (t) {
        case ParameterType::Bool:
            return "bool";
        case ParameterType::Trigger:
            return "trigger";
        case ParameterType::Int:
            return "int";
        case ParameterType::Float:
            return "float";
    }
    return "";
}

}  // namespace

// The cache goes with the old source, since the same name may mean another text in the new one.
// Animators already playing a controller keep it through their shared pointer.
void Animator::SetControllerSource(ControllerSource source) {
    controllerSource = std::move(source);
    cache.clear();
}

void Animator::ClearControllerCache() {
    cache.clear();
}

// A failed read or parse is not cached, so a later call for the same name tries again. With no
// source set, the result is the same error as for an unreadable name.
std::shared_ptr<const AnimatorController> Animator::LoadController(const std::string& name) {
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    std::optional<std::string> text = controllerSource ? controllerSource(name) : std::nullopt;
    if (!text) {
        Log::ErrorF("Animator controller '{}' could not be read", name);
        return nullptr;
    }
    auto controller = AnimatorController::Parse(*text, "animations/" + name + ".json");
    if (controller) cache[name] = controller;
    return controller;
}

// Takes the pointer by value, so that OnEnable can pass the animator's own `controller` to restart
// it. The serial moves even for null, which makes a FireEvents loop under way stop before it uses
// events of the replaced controller.
void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
    controller = std::move(c);
    controllerName.clear();
    values.clear();
    bindings.clear();
    unheardEvents.clear();
    currentState = -1;
    nextState = -1;
    ++serial;
    if (!controller) return;
    // `values` runs parallel to the controller's parameters: the index FindParameter gives, and
    // the one a condition holds, is valid in both.
    for (const auto& p : controller->Parameters()) values.push_back(p.defaultValue);
    bindings.resize(controller->Clips().size());
    // Sizes one binding per curve of each clip. The curve pointers point into the controller,
    // which is const and held by this animator, so they last as long as the bindings do. Nodes are
    // not looked up yet; Resolve does that.
    for (size_t i = 0; i < bindings.size(); ++i) {
        bindings[i].resize(controller->Clips()[i].Curves().size());
        for (size_t k = 0; k < bindings[i].size(); ++k)
            bindings[i][k].curve = &controller->Clips()[i].Curves()[k];
    }
    // A negative default state leaves `currentState` at -1, and Advance then does nothing until
    // Play enters a state.
    if (controller->DefaultState() >= 0) EnterState(controller->DefaultState(), 0);
}

// The name is stored after the reset because SetController clears it. Reading waits for
// EnsureController.
void Animator::SetControllerName(const std::string& name) {
    SetController(nullptr);
    controllerName = name;
}

void Animator::EnsureController() {
    if (controller || controllerName.empty()) return;
    // Emptying the name first means a controller that fails to load is tried and logged once, not
    // again in each frame.
    const std::string name = std::exchange(controllerName, std::string());
    if (auto c = LoadController(name)) SetController(c);
}

// Types must match exactly, with one exception: a request for a bool also accepts a trigger. A
// request for a trigger refuses a bool, and int and float do not stand in for each other. Callers
// must test for -1 before indexing `values`.
int Animator::Parameter(const std::string& name, ParameterType type) {
    EnsureController();
    if (!controller) return -1;
    const int index = controller->FindParameter(name);
    const bool boolLike = type == ParameterType::Bool || type == ParameterType::Trigger;
    if (index >= 0) {
        const auto actual = controller->Parameters()[index].type;
        const bool actualBoolLike =
            actual == ParameterType::Bool || actual == ParameterType::Trigger;
        if (actual == type || (boolLike && actualBoolLike && type == ParameterType::Bool))
            return index;
    }
    Log::WarningF("Animator on '{}' has no {} parameter '{}'", GetNode() ? GetNode()->Name() : "",
                  TypeWord(type), name);
    return -1;
}

void Animator::SetBool(const std::string& name, bool value) {
    if (int i = Parameter(name, ParameterType::Bool); i >= 0) values[i] = value ? 1.0f : 0.0f;
}

bool Animator::GetBool(const std::string& name) {
    const int i = Parameter(name, ParameterType::Bool);
    return i >= 0 && values[i] != 0;
}

// The trigger stays at 1 across frames until a taken transition that tests it sets it back, so it
// may be set before the state that waits for it is reached.
void Animator::SetTrigger(const std::string& name) {
    if (int i = Parameter(name, ParameterType::Trigger); i >= 0) values[i] = 1;
}

void Animator::ResetTrigger(const std::string& name) {
    if (int i = Parameter(name, ParameterType::Trigger); i >= 0) values[i] = 0;
}

// All parameters share one float array, so whole numbers are exact up to 16,777,216; larger ones
// may be rounded.
void Animator::SetInteger(const std::string& name, int value) {
    if (int i = Parameter(name, ParameterType::Int); i >= 0) values[i] = static_cast<float>(value);
}

int Animator::GetInteger(const std::string& name) {
    const int i = Parameter(name, ParameterType::Int);
    return i >= 0 ? static_cast<int>(values[i]) : 0;
}

void Animator::SetFloat(const std::string& name, float value) {
    if (int i = Parameter(name, ParameterType::Float); i >= 0) values[i] = value;
}

float Animator::GetFloat(const std::string& name) {
    const int i = Parameter(name, ParameterType::Float);
    return i >= 0 ? values[i] : 0.0f;
}

// A cross-fade under way is dropped, since EnterState clears the next state. The nodes change at
// the next Advance, not here. For a clip of 2 seconds, a normalised time of 0.5 starts it at 1
// second.
void Animator::Play(const std::string& stateName, float normalizedTime) {
    EnsureController();
    const int state = controller ? controller->FindState(stateName) : -1;
    if (state < 0) {
        Log::WarningF("Animator on '{}' has no state '{}'", GetNode() ? GetNode()->Name() : "",
                      stateName);
        return;
    }
    EnterState(state, std::max(normalizedTime, 0.0f));
}

std::string Animator::CurrentStateName() const {
    const int s = nextState >= 0 ? nextState : currentState;
    return controller && s >= 0 ? controller->States()[s].name : std::string();
}

float Animator::NormalizedTime() const {
    if (nextState >= 0) return nextTime / StateLength(nextState);
    return currentState >= 0 ? stateTime / StateLength(currentState) : 0.0f;
}

// A state without a clip counts as one second long, so normalised times and exit times work for it
// too and divisions by the length stay valid.
float Animator::StateLength(int state) const {
    const int clip = controller->States()[state].clip;
    return clip >= 0 ? controller->Clips()[clip].Length() : 1.0f;
}

float Animator::StateSpeed(int state) const {
    return controller->States()[state].speed;
}

// Starts the state without a fade. `stateFresh` tells the next Advance to include an event at time
// 0, which its open lower bound would otherwise leave out.
void Animator::EnterState(int state, float normalizedTime) {
    currentState = state;
    stateTime = normalizedTime * StateLength(state);
    stateFresh = true;
    nextState = -1;
    ++serial;
}

// All conditions must hold; a transition without conditions passes at once. Bools and triggers are
// stored as 0 or 1, so If and IfNot just compare with zero.
bool Animator::ConditionsHold(const AnimatorController::Transition& t) const {
    using M = AnimatorController::ConditionMode;
    for (const auto& c : t.conditions) {
        const float v = values[c.parameter];
        bool ok = false;
        switch (c.mode) {
            case M::If:
                ok = v != 0;
                break;
            case M::IfNot:
                ok = v == 0;
                break;
            case M::Equals:
                ok = v == c.threshold;
                break;
            case M::NotEqual:
                ok = v != c.threshold;
                break;
            case M::Greater:
                ok = v > c.threshold;
                break;
            case M::Less:
                ok = v < c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Both times are in clip lengths, not seconds. A state that does not loop passes in every frame
// from the exit time on, so a transition whose conditions come true late can still be taken.
bool Animator::ExitTimeReached(const AnimatorController::Transition& t, float before,
                               float after) const {
    const int clip = controller->States()[currentState].clip;
    const bool loops = clip >= 0 && controller->Clips()[clip].Loop();
    if (!loops) return after >= t.exitTime;
    // A looping state offers its exit point once per round.
    const float n = std::max(0.0f, std::floor(before - t.exitTime) + 1);
    // `n` is the first round whose exit point lies after `before`. With exit time 0.75 and a step
    // from 1.7 to 1.8, floor(0.95) + 1 gives 1, and 1.75 is reached. The next step, from 1.8 to
    // 1.9, gives 2, and 2.75 is not. The lower limit of 0 keeps an exit time beyond the first
    // round from being met early.
    return t.exitTime + n <= after;
}

// Takes at most one transition per call. The first pass tries those that start from any state
// (negative `from`), the second those of the current state, both in the controller's order, so the
// first match wins.
bool Animator::TryTransitions(float normalizedBefore) {
    const float now = stateTime / StateLength(currentState);
    for (int pass = 0; pass < 2; ++pass)
        for (const auto& t : controller->Transitions()) {
            const bool any = t.from < 0;
            if (any != (pass == 0)) continue;
            // Without this test an any-state transition whose condition stays true would restart
            // its own target in frame after frame.
            if (any ? (t.to == currentState && !t.canTransitionToSelf) : t.from != currentState)
                continue;
            if (t.hasExitTime && !ExitTimeReached(t, normalizedBefore, now)) continue;
            if (!ConditionsHold(t)) continue;
            // Triggers are used up once the transition is certain to be taken; a candidate
            // rejected above leaves them set. Bools and numbers keep their values.
            for (const auto& c : t.conditions)
                if (controller->Parameters()[c.parameter].type == ParameterType::Trigger)
                    values[c.parameter] = 0;
            StartTransition(t);
            return true;
        }
    return false;
}

// A duration of zero or less switches at once, which also keeps ApplyPose from dividing by zero.
// Otherwise the old state stays current until the fade ends, and both states' clocks run.
void Animator::StartTransition(const AnimatorController::Transition& t) {
    if (t.duration <= 0) {
        EnterState(t.to, 0);
        return;
    }
    nextState = t.to;
    nextTime = 0;
    nextFresh = true;
    transitionTime = 0;
    transitionDuration = t.duration;
    ++serial;
}

// Covers the times after `from` up to and including `to`, so an event on a frame boundary fires
// once, in the earlier frame. The times are unwrapped: in a looping state they keep growing past
// the clip's length.
bool Animator::FireEvents(int state, float from, float to, bool fromStart) {
    const int clipIndex = controller->States()[state].clip;
    if (clipIndex < 0) return true;
    const AnimationClip& clip = controller->Clips()[clipIndex];
    if (clip.Events().empty()) return true;
    const float length = clip.Length();
    // Moves the bound just below zero so that an event at time 0 counts as passed when the state
    // starts.
    const float lower = fromStart ? std::min(from, 0.0f) - 1e-6f : from;
    struct Due {
        float at;
        const AnimationClip::Event* event;
    };
    std::vector<Due> due;
    for (const auto& e : clip.Events()) {
        if (!clip.Loop()) {
            if (e.time > lower && e.time <= to) due.push_back({e.time, &e});
            continue;
        }
        // Every round of a looping clip that passed this frame.
        float n = std::max(0.0f, std::floor((lower - e.time) / length) + 1);
        // For a 2 second clip with an event at 0.5, a step from 2.4 to 2.6 gives n = floor(0.95) +
        // 1 = 1, and the event is due at 2.5. The guard limits one event to 64 rounds per call
        // when a long frame meets a very short clip.
        for (int guard = 0; guard < 64 && e.time + n * length <= to; ++guard, ++n)
            if (e.time + n * length > lower) due.push_back({e.time + n * length, &e});
    }
    // Events were collected one by one with all their rounds, so they need sorting by time; the
    // stable sort keeps the clip's order for equal times.
    std::stable_sort(due.begin(), due.end(),
                     [](const Due& a, const Due& b) { return a.at < b.at; });
    WeakHandle<Component> self(this);
    const unsigned long startSerial = serial;
    for (const auto& d : due) {
        // Gathered afresh for each event, because a handler may add or remove components. Weak
        // handles let the loop skip a receiver that an earlier one destroyed.
        std::vector<WeakHandle<Component>> receivers;
        for (const auto& c : GetNode()->Components())
            if (dynamic_cast<IAnimationEventReceiver*>(c.get()) && !c->IsDestroying())
                receivers.emplace_back(c.get());
        bool heard = false;
        for (auto& r : receivers) {
            Component* c = r.Get();
            if (!c) continue;
            // The call comes first and its result is merged in, so later receivers still get an
            // event that an earlier one accepted.
            heard |= dynamic_cast<IAnimationEventReceiver*>(c)->OnAnimationEvent(d.event->function,
                                                                                 d.event->arg);
            // `self` must be tested before `serial`, which is a member and gone with the animator.
            // The remaining due events are dropped, as they belong to a state that was left.
            if (!self || serial != startSerial) return false;
        }
        // Each function name is logged once until the controller is set again, or a looping clip
        // would repeat the warning every round.
        if (!heard && std::find(unheardEvents.begin(), unheardEvents.end(), d.event->function) ==
                          unheardEvents.end()) {
            unheardEvents.push_back(d.event->function);
            Log::WarningF("Animation event '{}' of clip '{}' has no receiver on '{}'",
                          d.event->function, clip.Name(), GetNode()->Name());
        }
    }
    return true;
}

// A zero `dt` or speed still fires events at the start, checks transitions and writes the pose;
// only the clocks stand still.
void Animator::Advance(float dt) {
    EnsureController();
    if (!controller || currentState < 0 || !GetNode()) return;
    const float d = std::max(dt, 0.0f) * speed;
    const float before = stateTime;
    // Taken before the clock moves, as ExitTimeReached needs both ends of the step to find an exit
    // point inside it.
    const float normalizedBefore = stateTime / StateLength(currentState);
    stateTime += d * StateSpeed(currentState);
    const bool fresh = std::exchange(stateFresh, false);
    // False means the animator may no longer exist, so nothing of it may be touched here. If a
    // handler changed the state instead, the new one is shown from the next Advance.
    if (!FireEvents(currentState, before, stateTime, fresh)) return;
    // While a fade runs no other transition is looked for, so it ends unless Play or a new
    // controller cuts it short.
    if (nextState >= 0) {
        const float nb = nextTime;
        nextTime += d * StateSpeed(nextState);
        const bool nf = std::exchange(nextFresh, false);
        if (!FireEvents(nextState, nb, nextTime, nf)) return;
        // The fade runs on the animator's speed alone; the speeds of the two states affect just
        // their clips.
        transitionTime += d;
        if (transitionTime >= transitionDuration) {
            // The destination takes over with the time it has already played, so its clip goes on
            // without a jump.
            currentState = nextState;
            stateTime = nextTime;
            nextState = -1;
            ++serial;
        }
    } else if (TryTransitions(normalizedBefore) && nextState < 0) {
        // A switch at once shows the new state's start, its events at 0 included.
        stateFresh = false;
        // The range from 0 to 0 picks out events at time 0. `stateFresh` is cleared before the
        // call so that they do not fire again next frame, and so that a Play inside a handler can
        // set it anew.
        if (!FireEvents(currentState, 0, 0, true)) return;
    }
    ApplyPose();
}

// Looks the target up once and keeps the outcome, success or failure, until the controller is set
// again. A node added later under a missing path is therefore not picked up, and a node destroyed
// later makes the curve yield null without a warning.
Animator::Binding* Animator::Resolve(int clip, size_t curve) {
    Binding& b = bindings[clip][curve];
    if (b.missing) return nullptr;
    if (!b.resolved) {
        b.resolved = true;
        const AnimationCurve& c = *b.curve;
        Node* n = c.Path().empty() ? GetNode() : GetNode()->Find(c.Path());
        const std::string& clipName = controller->Clips()[clip].Name();
        if (!n) {
            Log::WarningF("Animator on '{}': clip '{}' animates the missing node '{}'",
                          GetNode()->Name(), clipName, c.Path());
            b.missing = true;
            return nullptr;
        }
        b.node = n;
        if (c.GetProperty() == Property::Color || c.GetProperty() == Property::Alpha) {
            b.graphic = n->GetComponent<Graphic>();
            if (!b.graphic) {
                Log::WarningF("Animator on '{}': clip '{}' colours '{}', which has no graphic",
                              GetNode()->Name(), clipName, n->Name());
                b.missing = true;
                return nullptr;
            }
        }
        if (c.GetProperty() == Property::Sprite) {
            b.image = n->GetComponent<Image>();
            if (!b.image) {
                Log::WarningF(
                    "Animator on '{}': clip '{}' sets sprites on '{}', which has no image",
                    GetNode()->Name(), clipName, n->Name());
                b.missing = true;
                return nullptr;
            }
            // One slot per key, empty until ApplyPose first shows that key.
            b.sprites.resize(c.Keys().size());
        }
    }
    if (!b.node) return nullptr;
    return &b;
}

// Works in three steps: sample the current state and, in a fade, the next one; merge the two
// lists; write the result. A state without a clip adds no samples, so the properties it would
// drive stay as they are.
void Animator::ApplyPose() {
    struct Sample {
        Binding* binding;
        Values values;
        size_t key;
    };
    auto sampleState = [&](int state, float time, std::vector<Sample>& out) {
        const int clipIndex = controller->States()[state].clip;
        if (clipIndex < 0) return;
        const AnimationClip& clip = controller->Clips()[clipIndex];
        const float local = clip.LocalTime(time);
        for (size_t i = 0; i < clip.Curves().size(); ++i) {
            Binding* b = Resolve(clipIndex, i);
            if (!b) continue;
            const AnimationCurve& c = *b->curve;
            if (AnimationCurve::IsDiscrete(c.GetProperty()))
                out.push_back({b, {}, c.KeyIndexAt(local)});
            else
                out.push_back({b, c.Sample(local), 0});
        }
    };
    std::vector<Sample> current, next;
    sampleState(currentState, stateTime, current);
    if (nextState >= 0) {
        sampleState(nextState, nextTime, next);
        const float w = std::clamp(transitionTime / transitionDuration, 0.0f, 1.0f);
        // What both states drive fades from the one to the other; the rest keeps its own pose.
        for (auto& n : next) {
            // States and sprites cannot be mixed. Both samples stay in the list, and the
            // destination's is written last.
            if (AnimationCurve::IsDiscrete(n.binding->curve->GetProperty())) continue;
            for (auto& c : current)
                if (c.binding->node.Get() == n.binding->node.Get() &&
                    c.binding->curve->GetProperty() == n.binding->curve->GetProperty()) {
                    // At a quarter of the fade, 10 in the old state and 20 in the new give 10 + 10
                    // * 0.25 = 12.5. The match needs the same property, so a curve for the whole
                    // position does not blend with one for x alone.
                    for (size_t k = 0; k < 4; ++k)
                        n.values[k] = c.values[k] + (n.values[k] - c.values[k]) * w;
                    // Marks the old sample as merged; left in, it would be a second write to the
                    // same property.
                    c.binding = nullptr;
                    break;
                }
        }
        std::erase_if(current, [](const Sample& s) { return s.binding == nullptr; });
        // The next state's samples go to the end so that they are written after the old state's
        // and prevail where the two overlap unblended.
        current.insert(current.end(), next.begin(), next.end());
    }
    for (const auto& s : current) {
        Node* n = s.binding->node.Get();
        if (!n) continue;
        RectTransform& r = n->Rect();
        const Values& v = s.values;
        const AnimationCurve& c = *s.binding->curve;
        switch (c.GetProperty()) {
            case Property::AnchoredPosition:
                r.SetAnchoredPosition({v[0], v[1]});
                break;
            case Property::AnchoredPositionX:
                // Single-axis curves read the other axis back from the node, so separate x and y
                // curves can drive one position together.
                r.SetAnchoredPosition({v[0], r.AnchoredPosition().y});
                break;
            case Property::AnchoredPositionY:
                r.SetAnchoredPosition({r.AnchoredPosition().x, v[0]});
                break;
            case Property::SizeDelta:
                r.SetSizeDelta({v[0], v[1]});
                break;
            case Property::Scale:
                r.SetLocalScale({v[0], v[1]});
                break;
            case Property::ScaleX:
                r.SetLocalScale({v[0], r.LocalScale().y});
                break;
            case Property::ScaleY:
                r.SetLocalScale({r.LocalScale().x, v[0]});
                break;
            case Property::Rotation:
                r.SetLocalRotation(v[0]);
                break;
            case Property::Color:
                if (Graphic* g = s.binding->graphic.Get()) g->SetColor({v[0], v[1], v[2], v[3]});
                break;
            case Property::Alpha:
                if (Graphic* g = s.binding->graphic.Get()) {
                    Color col = g->GetColor();
                    col.a = v[0];
                    g->SetColor(col);
                }
                break;
            case Property::Active: {
                const bool shown = c.Keys()[s.key].value[0] > 0.5f;
                // SetActive is called just on a change, not in each frame that the key is in
                // force.
                if (n->ActiveSelf() != shown) n->SetActive(shown);
                break;
            }
            case Property::Sprite: {
                Image* image = s.binding->image.Get();
                if (!image) break;
                auto& sprite = s.binding->sprites[s.key];
                // A sprite that was found is kept for its key. One not found is asked for again at
                // each pose, though logged once per curve, and the image keeps its present sprite
                // meanwhile.
                if (!sprite) {
                    sprite = AtlasRegistry::FindSprite(c.Atlas(), c.Keys()[s.key].text);
                    if (!sprite && !s.binding->spriteMissingLogged) {
                        s.binding->spriteMissingLogged = true;
                        Log::WarningF("Animator on '{}': sprite '{}' of atlas '{}' not found",
                                      GetNode()->Name(), c.Keys()[s.key].text, c.Atlas());
                    }
                }
                if (sprite && image->GetSprite() != sprite) image->SetSprite(sprite);
                break;
            }
        }
    }
}

// The layout fields Configure reads.
MIMBREL_LAYOUT_FIELDS(
    Animator, "",
    {{"controller", Text}, {"speed", Number}, {"unscaledTime", Bool}, {"keepStateOnDisable", Bool}})

void Animator::Configure(const nlohmann::json& fields, LayoutBinder&) {
    // An absent or empty name leaves the present controller alone; the other fields likewise
    // default to their current values.
    if (auto name = LayoutBinder::String(fields, "controller"); !name.empty())
        SetControllerName(name);
    SetSpeed(LayoutBinder::Float(fields, "speed", speed));
    unscaledTime = LayoutBinder::Bool(fields, "unscaledTime", unscaledTime);
    keepStateOnDisable = LayoutBinder::Bool(fields, "keepStateOnDisable", keepStateOnDisable);
}

// Setting the same controller again resets the parameters and state and also drops the bindings,
// so nodes are looked up anew. A controller still waiting to be loaded needs no reset.
void Animator::OnEnable() {
    if (controller && !keepStateOnDisable) SetController(controller);
}

bool Animator::Animating() const {
    if (!controller || currentState < 0 || speed <= 0) return false;
    // Tested before the state's speed, because a fade moves on even when the state it leaves has
    // speed 0.
    if (nextState >= 0) return true;
    if (StateSpeed(currentState) == 0) return false;
    const int clip = controller->States()[currentState].clip;
    if (clip >= 0 && controller->Clips()[clip].Loop()) return true;
    const float now = stateTime / StateLength(currentState);
    if (now < 1) return true;
    // The clip has ended, but its clock must still run towards a later exit time: at 1.2 with an
    // exit time of 1.5, frames are still needed. Conditions are not looked at, so this can be true
    // for a transition that will not be taken.
    for (const auto& t : controller->Transitions())
        if ((t.from < 0 || t.from == currentState) && t.hasExitTime && t.exitTime >= now)
            return true;
    return false;
}

void Animator::Update() {
    Advance(unscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime());
    // Asked after Advance, so the answer reflects the state just reached; an animator at rest
    // requests no further frames.
    if (Animating()) Time::RequestNextFrame();
}

}  // namespace engine
