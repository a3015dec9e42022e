#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/tween/Ease.h"

namespace engine {

class TweenCore;

// Drives every playing tween. The app loop calls Update once per frame, after the per-frame
// component updates and their routines and before the late updates, so that a tween started in
// an Update moves in the same frame and late updates see this frame's values. New tweens start
// playing at the next Update; those made during an Update wait for the following one.
class TweenManager {
  public:
    // Advances every tween by the frame's game time `dt`, or by `unscaledDt` for tweens set to
    // unscaled time. Tweens whose target or linked node is gone end silently.
    static void Update(float dt, float unscaledDt);

    // Kills every tween tagged `tag` (or holding a nested tween so tagged); with `complete` they
    // first jump to their end. Returns how many were killed.
    static int Kill(const std::string& tag, bool complete = false);
    static int Kill(const char* tag, bool complete = false) {
        return Kill(std::string(tag), complete);
    }
    // Kills every tween whose target or identity tag is `targetOrId` (a node, a graphic, any
    // object address given to SetId or SetTarget), nested ones included.
    static int Kill(const void* targetOrId, bool complete = false);
    // Kills every tween without callbacks (restarts and tests).
    static void Clear();

    // Number of live tweens the manager drives (nested tweens not counted).
    static int ActiveCount();
    // True when some live tween plays (delays included): the next frame shows it moved.
    static bool AnyPlaying();
    // True when some live tween has this tag or target and is playing.
    static bool IsTweening(const void* targetOrId);

    // The ease new property tweens get (OutQuad unless changed); sequences start linear.
    static Ease DefaultEase() { return defaultEase; }
    static void SetDefaultEase(Ease e) { defaultEase = e; }

    // Internal: a new tween joins the manager.
    static void Add(const std::shared_ptr<TweenCore>& tween);

  private:
    static void Sweep();
    // Kills every top-level tween for which `matches` holds.
    static int KillWhere(const std::function<bool(const TweenCore&)>& matches, bool complete);

    static inline std::vector<std::shared_ptr<TweenCore>> tweens;
    static inline Ease defaultEase = Ease::OutQuad;
};

}  // namespace engine
