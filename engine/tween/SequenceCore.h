#pragma once

#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine {

// A timeline of nested tweens and callbacks, itself a tween (it can loop, be eased, delayed and
// nested). Nested tweens read their start values when the timeline first reaches them. Their
// timing is fixed when they are added.
class SequenceCore : public TweenCore {
  public:
    SequenceCore() { ease = Ease::Linear; }

    // Puts `tween` at `time` seconds; returns false (logged) when it cannot be nested.
    bool InsertTween(float time, const std::shared_ptr<TweenCore>& tween);
    // Puts `callback` at `time` seconds.
    void InsertCallback(float time, Callback callback);
    // Where the last added tween starts (Join puts the next one there too).
    float LastStart() const { return lastStart; }

    bool TargetLost() const override;
    bool Matches(const void* key) const override;
    bool MatchesId(const std::string& tag) const override;

  protected:
    void Evaluate(float fraction, int loopIndex) override;
    void ResetToStart() override;

  private:
    // One nested tween and where it lies on the timeline.
    struct Item {
        float start;
        // Delay plus every loop of the nested tween.
        float span;
        std::shared_ptr<TweenCore> tween;
        bool reached = false;
        bool ended = false;
    };
    // A callback at a point of the timeline.
    struct Cue {
        float time;
        Callback callback;
    };

    // Moves the timeline from `current` to `time`, showing every nested tween and firing the
    // callbacks passed on the way forward.
    void RunTo(float time);
    void ShowItem(Item& item, float time);

    std::vector<Item> items;
    std::vector<Cue> cues;
    float lastStart = 0;
    // Where the timeline was last shown; below 0 before the first showing of a round.
    float current = -1;
    int lastLoop = 0;
    bool lastForward = true;
};

}  // namespace engine
