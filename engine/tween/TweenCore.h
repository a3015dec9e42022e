#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/WeakHandle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/LinkBehavior.h"
#include "engine/tween/LoopType.h"

namespace engine {

class SequenceCore;

// The timing of one tween: delay, duration, loops, easing, callbacks and play state. Property
// tweens and sequences derive from it and say how a point in time is shown. Game code holds
// tweens through the Tween handle; the TweenManager drives the playing ones.
class TweenCore : public std::enable_shared_from_this<TweenCore> {
  public:
    using Callback = std::function<void()>;

    virtual ~TweenCore() = default;

    // Length of one loop in seconds (delay excluded).
    float duration = 0;
    float delay = 0;
    // Number of rounds; -1 repeats for ever.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    // Advances by unscaled time instead of game time.
    bool unscaled = false;
    // Removed when it completes (otherwise it stays, paused at its end, for Restart or Rewind).
    bool autoKill = true;

    // Identity tags for killing by tag: a text, an object's address, or both.
    std::string idText;
    const void* idObject = nullptr;
    // The object whose property this tween changes (for kills by target) and its liveness.
    const void* target = nullptr;
    std::weak_ptr<AliveToken> targetToken;
    bool hasTarget = false;
    // A node whose shown state and life steer this tween.
    WeakHandle<Node> linkNode;
    bool hasLink = false;
    LinkBehavior linkBehavior = LinkBehavior::KillOnDestroy;
    bool linkWasShown = true;

    Callback onStart, onUpdate, onComplete, onKill;

    // Play state.
    bool paused = false;
    bool killed = false;
    bool started = false;
    bool completed = false;
    // The sequence that drives this tween, or null for a tween the manager drives.
    SequenceCore* parent = nullptr;

    // Total length of every loop, infinity for endless loops.
    float FullDuration() const;
    // Seconds played since the start (delay excluded, loops included).
    float Position() const { return position; }
    // Seconds of the delay that have passed.
    float DelayElapsed() const { return delayElapsed; }

    // Advances by dt seconds as the manager does every frame: delay, start, progress, complete.
    void Advance(float dt);
    // Shows the tween at `seconds` after its start (clamped to its full length), starting it
    // first when it has not started. Fires neither start nor complete callbacks.
    void GotoPosition(float seconds);
    // Like GotoPosition, past the delay and no longer at its end.
    void Seek(float seconds);
    // Back to the very start: start values shown, delay to run again.
    void Rewind();
    // Jumps to the end, fires the complete callback and, with auto-kill, ends the tween. Endless
    // tweens cannot complete and are left as they are.
    void Complete();
    // Ends the tween. The kill callback runs unless `silent`.
    void Kill(bool silent = false);

    // Reads start values the first time the tween starts.
    void EnsureStarted();
    // True when the tween's target (or, for a sequence, any nested target) is gone.
    virtual bool TargetLost() const;
    // True when this tween, or one nested in it, has this target or object identity.
    virtual bool Matches(const void* key) const;
    // True when this tween, or one nested in it, carries the text tag.
    virtual bool MatchesId(const std::string& tag) const;

  protected:
    // Reads the start values (called once, when the tween first starts).
    virtual void Startup() {}
    // Shows progress `fraction` in 0..1 of loop `loopIndex` (yoyo already folded in).
    virtual void Evaluate(float fraction, int loopIndex) = 0;
    // Back to the start state before a restart (sequences rewind their nested tweens).
    virtual void ResetToStart() { Evaluate(0, 0); }

    friend class SequenceCore;
    float position = 0;
    float delayElapsed = 0;
};

}  // namespace engine
