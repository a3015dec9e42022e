#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vec2.h"
#include "engine/scene/WeakHandle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LinkBehavior.h"
#include "engine/tween/LoopType.h"

namespace engine {

class Node;
class Graphic;
class TweenCore;
class Sequence;

// A handle to a tween: shared, cheap to copy, and safe to use after the tween ended (every call
// on an ended or empty handle does nothing). The factories make a tween that starts playing at
// the manager's next Update; the setters return the handle so that settings chain:
//   Tween::MoveAnchoredY(node, 30, 0.5f).SetLoops(-1, LoopType::Yoyo).SetId(this);
class Tween {
  public:
    using Callback = std::function<void()>;

    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : core(std::move(core)) {}

    // Moves the node's anchored position to `to` (both axes, or one).
    static Tween MoveAnchored(Node* node, Vec2 to, float duration);
    static Tween MoveAnchoredX(Node* node, float to, float duration);
    static Tween MoveAnchoredY(Node* node, float to, float duration);
    // Scales the node to `to` (both axes, uniformly, or one axis).
    static Tween Scale(Node* node, Vec2 to, float duration);
    static Tween Scale(Node* node, float to, float duration);
    static Tween ScaleX(Node* node, float to, float duration);
    static Tween ScaleY(Node* node, float to, float duration);
    // Turns the node about the view axis to `degrees` (no wrapping: -360 is a full turn).
    static Tween Rotate(Node* node, float degrees, float duration);
    // Fades the graphic's colour to `to` (an image's or a text's tint).
    static Tween ColorTo(Graphic* graphic, const Color& to, float duration);
    // Fades only the graphic's alpha to `alpha`, keeping its colour as it is meanwhile.
    static Tween Fade(Graphic* graphic, float alpha, float duration);
    // Tweens any float or int through a getter and a setter. Give the owner with SetTarget or
    // SetLink when the setter reaches an object that can be destroyed.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float to,
                    float duration);
    static Tween ToInt(std::function<int()> getter, std::function<void(int)> setter, int to,
                       float duration);
    // A new empty sequence.
    static Sequence MakeSequence();

    // Settings go before the tween starts; a nested tween's timing is fixed when it is added.
    // The curve of progress (property tweens start with TweenManager::DefaultEase()).
    Tween& SetEase(Ease ease);
    // `count` rounds (-1: endless), each from the start or back and forth.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // Seconds to wait before starting (once, not per loop).
    Tween& SetDelay(float seconds);
    // The end value counts from the start value (property tweens only).
    Tween& SetRelative(bool relative = true);
    // Runs on unscaled time (unaffected by the time scale).
    Tween& SetUpdate(bool unscaledTime);
    // Whether the tween ends when it completes (on by default).
    Tween& SetAutoKill(bool autoKill);
    // Identity tags for TweenManager::Kill: a text, or an object's address.
    Tween& SetId(const std::string& tag);
    // A text tag given as a literal.
    Tween& SetId(const char* tag) { return SetId(std::string(tag)); }
    // An object identity tag (usually the owning component's `this`).
    Tween& SetId(const void* identity);
    // The object the tween changes: the tween ends silently when it is destroyed, and kills by
    // target find it. Node and component targets are set by the factories.
    template <typename T>
    Tween& SetTarget(T* object) {
        return SetTargetToken(object, object ? object->Token() : nullptr);
    }
    // Ties the tween to a node's life and, optionally, to its shown state.
    Tween& SetLink(Node* node, LinkBehavior behavior = LinkBehavior::KillOnDestroy);

    // Runs when the tween first starts (after the delay).
    Tween& OnStart(Callback callback);
    // Runs after every update of the tween.
    Tween& OnUpdate(Callback callback);
    // Runs when the tween reaches its end.
    Tween& OnComplete(Callback callback);
    // Runs when the tween is killed, or completes with auto-kill; never when its target went.
    Tween& OnKill(Callback callback);

    // Holds the tween where it is.
    void Pause();
    // Carries on after Pause or Rewind.
    void Play();
    // Back to the start (delay included) and playing.
    void Restart();
    // Back to the start (start values shown) and paused.
    void Rewind();
    // Ends the tween; with `complete` it first jumps to its end and fires OnComplete.
    void Kill(bool complete = false);
    // Jumps to the end and fires OnComplete (ends it unless auto-kill is off). Endless tweens
    // cannot complete.
    void Complete();
    // Shows the tween at `seconds` after its start; keeps playing only when `andPlay`.
    void Goto(float seconds, bool andPlay = false);

    // Not killed (a completed tween with auto-kill off is still active).
    bool IsActive() const;
    // Active, not paused and not at its end.
    bool IsPlaying() const;
    // At its end (it stays so only with auto-kill off).
    bool IsComplete() const;
    // Seconds played since the start, delay excluded; within the current loop unless `allLoops`.
    float Elapsed(bool allLoops = true) const;
    // Length of one loop, or of every loop (infinity for endless loops).
    float Duration(bool allLoops = false) const;
    // True when the handle refers to a tween at all.
    explicit operator bool() const { return core != nullptr; }
    // The same tween.
    bool operator==(const Tween& o) const { return core == o.core; }

    // The tween itself (sequences and the manager use it).
    const std::shared_ptr<TweenCore>& Core() const { return core; }

  private:
    // Records the target and its liveness token.
    Tween& SetTargetToken(const void* object, const std::shared_ptr<AliveToken>& token);
    // A manager-driven tween (not nested, not killed), or null.
    TweenCore* Live() const;

  protected:
    // The shared tween; empty for a handle to nothing.
    std::shared_ptr<TweenCore> core;
};

}  // namespace engine
