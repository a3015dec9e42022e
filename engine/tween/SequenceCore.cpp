/*
 * Plays nested tweens and callbacks as one timeline. Evaluate() turns progress into a time, and
 * RunTo() moves the timeline there from current, using ShowItem() for the tweens concerned.
 * Forward steps show items in the order they were added and backward steps in reverse, so where
 * two tweens drive the same value, the earlier one has the last word on the way back. Callbacks
 * may kill the sequence, which is why killed is tested between steps.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/tween/Easing.h"

namespace engine {

bool SequenceCore::InsertTween(float time, const std::shared_ptr<TweenCore>& tween) {
    if (!tween || tween.get() == this) return false;
    if (tween->parent || tween->started || tween->killed) {
        Log::Warning("A tween that already runs or sits in a sequence cannot be nested; skipped");
        return false;
    }
    if (tween->loops < 0) {
        Log::Warning("An endless tween cannot be nested in a sequence; it plays one loop there");
        tween->loops = 1;
    }
    // The parent mark makes a second insertion of the same tween fail the check above.
    tween->parent = this;
    time = std::max(time, 0.0f);
    const float span = tween->delay + tween->FullDuration();
    items.push_back({time, span, tween});
    lastStart = time;
    // A tween with a span of 2.5 put at 1 stretches a shorter timeline to 3.5, while one that fits
    // inside leaves the length alone.
    duration = std::max(duration, time + span);
    return true;
}

void SequenceCore::InsertCallback(float time, Callback callback) {
    time = std::max(time, 0.0f);
    cues.push_back({time, std::move(callback)});
    duration = std::max(duration, time);
}

void SequenceCore::ShowItem(Item& item, float time) {
    TweenCore& t = *item.tween;
    if (t.killed) return;
    // Negative while the nested delay runs: with start 2, delay 0.5 and time 2.2 it is -0.3, which
    // is shown as position 0 below.
    const float local = std::clamp(time - item.start, 0.0f, item.span) - t.delay;
    const bool atEnd = time >= item.start + item.span;
    if (!item.reached) {
        item.reached = true;
        t.EnsureStarted();
        if (t.onStart) t.onStart();
    }
    t.delayElapsed = std::clamp(time - item.start, 0.0f, t.delay);
    t.GotoPosition(std::max(local, 0.0f));
    if (t.onUpdate) t.onUpdate();
    // The ended flag lets onComplete run once per arrival at the end; stepping back before the end
    // clears it, so the next arrival counts again.
    if (atEnd && !item.ended) {
        item.ended = true;
        t.completed = true;
        if (t.onComplete) t.onComplete();
    } else if (!atEnd) {
        item.ended = false;
        t.completed = false;
    }
}

void SequenceCore::RunTo(float time) {
    if (time >= current) {
        for (auto& item : items) {
            if (time < item.start) continue;
            // Tweens that ended before this step have nothing more to show.
            if (item.ended && current >= item.start + item.span) continue;
            ShowItem(item, time);
            if (killed) return;
        }
        // A cue fires when its time lies after current and up to time. A step from 1.0 to 1.5
        // fires one at 1.5, and the next step does not repeat it.
        for (auto& cue : cues) {
            const bool passed =
                cue.time <= time && (cue.time > current || (cue.time == 0 && current < 0));
            if (passed && cue.callback) {
                cue.callback();
                if (killed) return;
            }
        }
    } else {
        for (auto it = items.rbegin(); it != items.rend(); ++it) {
            if (!it->reached || current < it->start) continue;
            ShowItem(*it, time);
            if (killed) return;
        }
    }
    // Set last, because the loops above compare against the old position.
    current = time;
}

void SequenceCore::Evaluate(float fraction, int loopIndex) {
    // An ease such as OutBack goes past 1 and returns, so the timeline can also run backwards
    // within one loop.
    const float time = Easing::Evaluate(ease, fraction) * duration;
    if (loopIndex != lastLoop) {
        // Finish the round that ended before starting the next one.
        RunTo(lastForward ? duration : 0);
        if (killed) return;
        if (loopType == LoopType::Restart) {
            ResetToStart();
            current = -1;
        }
        // Must follow ResetToStart(), which sets lastLoop to 0; otherwise later calls would take
        // the same loop for a new one.
        lastLoop = loopIndex;
    }
    lastForward = loopType != LoopType::Yoyo || loopIndex % 2 == 0;
    RunTo(time);
}

// Rewinds the reached items, last added first, so the earliest start values are the ones left
// showing. The reached flag stays set, so onStart does not run again in later loops.
void SequenceCore::ResetToStart() {
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->reached) continue;
        it->tween->delayElapsed = 0;
        it->tween->GotoPosition(0);
        it->tween->completed = false;
        it->ended = false;
    }
    current = -1;
    lastLoop = 0;
    lastForward = true;
}

// One nested tween that has lost its target is enough for the whole sequence to count as lost.
bool SequenceCore::TargetLost() const {
    for (auto& item : items)
        if (item.tween->TargetLost()) return true;
    return false;
}

// A key of a nested tween finds the whole sequence, as does the sequence's own key.
bool SequenceCore::Matches(const void* key) const {
    if (TweenCore::Matches(key)) return true;
    for (auto& item : items)
        if (item.tween->Matches(key)) return true;
    return false;
}

bool SequenceCore::MatchesId(const std::string& tag) const {
    if (TweenCore::MatchesId(tag)) return true;
    for (auto& item : items)
        if (item.tween->MatchesId(tag)) return true;
    return false;
}

}  // namespace engine
