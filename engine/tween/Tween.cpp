/*
 * Builds tweens and steers them through handles that share one core. The factories wrap a property
 * in a getter and a setter, store them in a ValueTween and hand it to TweenManager, whose Update
 * then moves it. The settings write straight into the shared core, so every copy of a handle sees
 * them. The playback calls go through Live first, which turns them into no-ops for nested or ended
 * tweens.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Graphic.h"
#include "engine/scene/Node.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/SequenceCore.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"

namespace engine {

namespace {

// Registers a property tween on `owner` (a node or a graphic) with the manager.
template <typename V, typename Owner>
Tween Make(Owner* owner, const char* what, std::function<V()> get, std::function<void(V)> set, V to,
           float duration) {
    // A null owner gives an empty handle, and chained settings stay harmless because each one
    // checks the core first.
    if (!owner) {
        Log::WarningF("{} tween on a missing target skipped", what);
        return {};
    }
    auto core = std::make_shared<ValueTween<V>>(std::move(get), std::move(set), to);
    // A negative duration becomes 0, which GotoPosition shows as already at the end value.
    core->duration = std::max(duration, 0.0f);
    core->ease = TweenManager::DefaultEase();
    // The address serves only for matching. The token tells whether the owner still lives, and
    // hasTarget makes TargetLost consult it, so the raw pointer held by the getter and setter is
    // not used after the owner is gone.
    core->target = owner;
    core->targetToken = owner->Token();
    core->hasTarget = true;
    TweenManager::Add(core);
    return Tween(core);
}

}  // namespace

Tween Tween::MoveAnchored(Node* node, Vec2 to, float duration) {
    return Make<Vec2>(
        node, "Move", [node] { return node->Rect().AnchoredPosition(); },
        [node](Vec2 v) { node->Rect().SetAnchoredPosition(v); }, to, duration);
}

Tween Tween::MoveAnchoredX(Node* node, float to, float duration) {
    return Make<float>(
        node, "Move", [node] { return node->Rect().AnchoredPosition().x; },
        [node](float x) {
            // The other axis is read again at each step, so separate X and Y tweens can run on one
            // node without undoing each other.
            node->Rect().SetAnchoredPosition({x, node->Rect().AnchoredPosition().y});
        },
        to, duration);
}

Tween Tween::MoveAnchoredY(Node* node, float to, float duration) {
    return Make<float>(
        node, "Move", [node] { return node->Rect().AnchoredPosition().y; },
        [node](float y) {
            node->Rect().SetAnchoredPosition({node->Rect().AnchoredPosition().x, y});
        },
        to, duration);
}

Tween Tween::Scale(Node* node, Vec2 to, float duration) {
    return Make<Vec2>(
        node, "Scale", [node] { return node->Rect().LocalScale(); },
        [node](Vec2 v) { node->Rect().SetLocalScale(v); }, to, duration);
}

Tween Tween::Scale(Node* node, float to, float duration) {
    return Scale(node, Vec2{to, to}, duration);
}

Tween Tween::ScaleX(Node* node, float to, float duration) {
    return Make<float>(
        node, "Scale", [node] { return node->Rect().LocalScale().x; },
        [node](float x) {
            node->Rect().SetLocalScale({x, node->Rect().LocalScale().y});
        },
        to, duration);
}

Tween Tween::ScaleY(Node* node, float to, float duration) {
    return Make<float>(
        node, "Scale", [node] { return node->Rect().LocalScale().y; },
        [node](float y) {
            node->Rect().SetLocalScale({node->Rect().LocalScale().x, y});
        },
        to, duration);
}

Tween Tween::Rotate(Node* node, float degrees, float duration) {
    return Make<float>(
        node, "Rotate", [node] { return node->Rect().LocalRotation(); },
        [node](float d) { node->Rect().SetLocalRotation(d); }, degrees, duration);
}

Tween Tween::ColorTo(Graphic* graphic, const Color& to, float duration) {
    return Make<Color>(
        graphic, "Colour", [graphic] { return graphic->GetColor(); },
        [graphic](Color c) { graphic->SetColor(c); }, to, duration);
}

Tween Tween::Fade(Graphic* graphic, float alpha, float duration) {
    return Make<float>(
        graphic, "Fade", [graphic] { return graphic->GetColor().a; },
        [graphic](float a) {
            // Takes the current colour at each step, so red, green and blue changes made elsewhere
            // during the fade are kept.
            Color c = graphic->GetColor();
            c.a = a;
            graphic->SetColor(c);
        },
        alpha, duration);
}

Tween Tween::To(std::function<float()> getter, std::function<void(float)> setter, float to,
                float duration) {
    // Calling an empty std::function throws, so both are checked before the tween exists. No
    // target is recorded here; until SetTarget is called, TargetLost stays false.
    if (!getter || !setter) {
        Log::Warning("Value tween without a getter or setter skipped");
        return {};
    }
    auto core = std::make_shared<ValueTween<float>>(std::move(getter), std::move(setter), to);
    core->duration = std::max(duration, 0.0f);
    core->ease = TweenManager::DefaultEase();
    TweenManager::Add(core);
    return Tween(core);
}

Tween Tween::ToInt(std::function<int()> getter, std::function<void(int)> setter, int to,
                   float duration) {
    // Must be checked before wrapping: the lambdas below are never empty, so the check in To would
    // let a missing function through.
    if (!getter || !setter) {
        Log::Warning("Value tween without a getter or setter skipped");
        return {};
    }
    // Runs as a float tween and rounds to the nearest integer at each step: 2.6 is set as 3, where
    // a plain cast would give 2.
    return To([getter] { return static_cast<float>(getter()); },
              [setter](float v) { setter(static_cast<int>(std::lround(v))); },
              static_cast<float>(to), duration);
}

// The empty sequence joins the manager at once, like a property tween, but is not given the
// default ease here.
Sequence Tween::MakeSequence() {
    auto core = std::make_shared<SequenceCore>();
    TweenManager::Add(core);
    return Sequence(core);
}

// Gives the playback calls a core they may steer. A nested tween yields null because its sequence
// decides its position. The pointer is borrowed from the handle's shared core.
TweenCore* Tween::Live() const {
    if (!core || core->killed || core->parent) return nullptr;
    // A tween whose target went is ended silently instead of being steered.
    if (core->TargetLost() || (core->hasLink && !core->linkNode)) {
        core->Kill(true);
        return nullptr;
    }
    return core.get();
}

Tween& Tween::SetEase(Ease ease) {
    if (core) core->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (core) {
        // Any negative count means endless and 0 is raised to one round: -5 becomes -1, 0 becomes
        // 1, 3 stays 3.
        core->loops = count < 0 ? -1 : std::max(count, 1);
        core->loopType = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (core) core->delay = std::max(seconds, 0.0f);
    return *this;
}

// Finds the value type by casting, so a core that is not one of these three is left unchanged. The
// flag is read in Startup and has no effect once the tween has started. With a start of 10 and an
// end of 30, a relative tween runs to 40.
Tween& Tween::SetRelative(bool relative) {
    if (!core) return *this;
    if (auto* f = dynamic_cast<ValueTween<float>*>(core.get()))
        f->relative = relative;
    else if (auto* v = dynamic_cast<ValueTween<Vec2>*>(core.get()))
        v->relative = relative;
    else if (auto* c = dynamic_cast<ValueTween<Color>*>(core.get()))
        c->relative = relative;
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (core) core->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (core) core->autoKill = autoKill;
    return *this;
}

// Literals arrive through the const char* overload; without it they would convert to const void*
// and be stored as an identity instead of a text.
Tween& Tween::SetId(const std::string& tag) {
    if (core) core->idText = tag;
    return *this;
}

Tween& Tween::SetId(const void* identity) {
    if (core) core->idObject = identity;
    return *this;
}

// Replaces any target set earlier; a null object keeps the old one. The core holds the token
// weakly, so a target never outlives its owner through a tween. A null token with a real object
// counts as a lost target.
Tween& Tween::SetTargetToken(const void* object, const std::shared_ptr<AliveToken>& token) {
    if (!core || !object) return *this;
    core->target = object;
    core->targetToken = token;
    core->hasTarget = true;
    return *this;
}

Tween& Tween::SetLink(Node* node, LinkBehavior behavior) {
    if (!core || !node) return *this;
    core->linkNode = node;
    core->hasLink = true;
    core->linkBehavior = behavior;
    // TweenManager::Update compares against this and reacts only to changes. A tween linked to a
    // hidden node must therefore be paused here, and the first change to shown resumes it.
    core->linkWasShown = node->ActiveInHierarchy();
    if (!core->linkWasShown && behavior != LinkBehavior::KillOnDestroy) core->paused = true;
    return *this;
}

// Replaces the earlier callback. It fires from Advance on the very first start only, so neither a
// restart nor a tween first started by Goto triggers it.
Tween& Tween::OnStart(Callback callback) {
    if (core) core->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(Callback callback) {
    if (core) core->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(Callback callback) {
    if (core) core->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(Callback callback) {
    if (core) core->onKill = std::move(callback);
    return *this;
}

// The delay stops counting too, as Advance returns before touching it.
void Tween::Pause() {
    if (auto* t = Live()) t->paused = true;
}

// Does not revive a completed tween; Restart, Rewind or Goto must clear that state first.
void Tween::Play() {
    if (auto* t = Live()) t->paused = false;
}

// Replays from the start values read at the first start; they are not read again.
void Tween::Restart() {
    if (auto* t = Live()) {
        t->Rewind();
        t->paused = false;
    }
}

void Tween::Rewind() {
    if (auto* t = Live()) {
        t->Rewind();
        t->paused = true;
    }
}

void Tween::Kill(bool complete) {
    if (auto* t = Live()) {
        // With auto-kill on, Complete already ends the tween and the Kill below does nothing, so
        // OnKill runs once. An endless tween ignores Complete and is killed where it stands.
        if (complete) t->Complete();
        t->Kill();
    }
}

void Tween::Complete() {
    if (auto* t = Live()) t->Complete();
}

// Skips the delay and fires no callbacks. Going to the full length with `andPlay` lets the next
// Update fire OnComplete.
void Tween::Goto(float seconds, bool andPlay) {
    if (auto* t = Live()) {
        t->Seek(seconds);
        t->paused = !andPlay;
    }
}

bool Tween::IsActive() const {
    return core && !core->killed;
}

// A tween still waiting in its delay counts as playing.
bool Tween::IsPlaying() const {
    return IsActive() && !core->paused && !core->completed;
}

bool Tween::IsComplete() const {
    return core && core->completed;
}

float Tween::Elapsed(bool allLoops) const {
    if (!core) return 0;
    const float p = core->Position();
    if (allLoops || core->duration <= 0) return p;
    // With a duration of 2, position 5 reads as 1. A zero duration has returned above, since fmod
    // by 0 is not a number.
    const float local = std::fmod(p, core->duration);
    // The very end of the last loop reads as its full length, not as 0.
    return (local == 0 && p > 0) ? core->duration : local;
}

float Tween::Duration(bool allLoops) const {
    if (!core) return 0;
    return allLoops ? core->FullDuration() : core->duration;
}

}  // namespace engine
