#pragma once

#include "engine/tween/Tween.h"

namespace engine {

class SequenceCore;

// A handle to a sequence: a timeline of tweens and callbacks that plays as one tween. Tweens
// added to it leave the manager and are driven by the sequence; add them before it starts.
// Callbacks run when the timeline passes them going forwards (not while a yoyo loop plays it
// backwards); a restart loop runs them again.
class Sequence : public Tween {
  public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<TweenCore> core) : Tween(std::move(core)) {}

    // Adds `tween` at the end of the timeline.
    Sequence& Append(const Tween& tween);
    // Adds `tween` at the start of the last added tween, to play together with it.
    Sequence& Join(const Tween& tween);
    // Adds `tween` at `time` seconds from the start.
    Sequence& Insert(float time, const Tween& tween);
    // Adds `seconds` of nothing at the end.
    Sequence& AppendInterval(float seconds);
    // Adds a callback at the end of the timeline.
    Sequence& AppendCallback(Callback callback);
    // Adds a callback at `time` seconds from the start.
    Sequence& InsertCallback(float time, Callback callback);

  private:
    // The sequence when it can still take additions, or null (logged).
    SequenceCore* Editable() const;
};

}  // namespace engine
