/*
 * Keeps a tween's clock and turns it into a fraction of a loop for the derived class to show.
 * Advance is the per-frame path: delay, start, movement, callbacks, completion. Seek and Complete
 * jump through the same GotoPosition, and `position` never includes the delay.
 */
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>

namespace engine {

float TweenCore::FullDuration() const {
    if (loops < 0) return std::numeric_limits<float>::infinity();
    return duration * static_cast<float>(std::max(loops, 1));
}

void TweenCore::EnsureStarted() {
    if (started) return;
    started = true;
    Startup();
}

void TweenCore::GotoPosition(float seconds) {
    EnsureStarted();
    const float full = FullDuration();
    seconds = std::clamp(seconds, 0.0f, full);
    int loop = 0;
    float local = seconds;
    if (duration > 0) {
        // With a duration of 2, 3.5 seconds is loop 1 at 1.5, a fraction of 0.75, which yoyo turns
        // into 0.25.
        loop = static_cast<int>(std::floor(seconds / duration));
        local = seconds - static_cast<float>(loop) * duration;
    }
    const int rounds = std::max(loops, 1);
    // The exact end belongs to the last loop: 6 seconds of three 2-second loops is loop 2 at
    // fraction 1, not the start of a fourth.
    if (duration <= 0 || (loops >= 0 && loop >= rounds)) {
        loop = loops >= 0 ? rounds - 1 : 0;
        local = duration;
    }
    float fraction = duration > 0 ? local / duration : 1.0f;
    if (loopType == LoopType::Yoyo && loop % 2 == 1) fraction = 1 - fraction;
    position = seconds;
    Evaluate(fraction, loop);
}

void TweenCore::Seek(float seconds) {
    delayElapsed = delay;
    completed = false;
    GotoPosition(seconds);
}

void TweenCore::Advance(float dt) {
    if (killed || paused || completed) return;
    if (delayElapsed < delay) {
        delayElapsed += dt;
        if (delayElapsed < delay) return;
        // Time beyond the delay is played at once: delay 0.5, elapsed 0.45 and a step of 0.1 leave
        // 0.05.
        dt = delayElapsed - delay;
        delayElapsed = delay;
    }
    const bool first = !started;
    EnsureStarted();
    if (first && onStart) onStart();
    // Callbacks may kill the tween, so this is checked again after each one.
    if (killed) return;
    GotoPosition(position + dt);
    if (onUpdate) onUpdate();
    if (killed) return;
    if (loops >= 0 && position >= FullDuration()) {
        // Set before the callback, so that calling Complete from inside it cannot fire it twice.
        completed = true;
        if (onComplete) onComplete();
        if (autoKill && !killed) Kill();
    }
}

void TweenCore::Rewind() {
    if (started) {
        ResetToStart();
        position = 0;
    }
    delayElapsed = 0;
    completed = false;
}

void TweenCore::Complete() {
    // An endless tween has no end to jump to; its full length is infinite.
    if (killed || loops < 0) return;
    if (!completed) {
        GotoPosition(FullDuration());
        completed = true;
        if (onComplete) onComplete();
    }
    if (autoKill && !killed) Kill();
}

void TweenCore::Kill(bool silent) {
    if (killed) return;
    // Set first, so a kill callback that calls Kill again returns at once.
    killed = true;
    if (!silent && onKill) onKill();
}

bool TweenCore::TargetLost() const {
    if (!hasTarget) return false;
    auto t = targetToken.lock();
    return !t || !t->alive;
}

bool TweenCore::Matches(const void* key) const {
    return key && (key == target || key == idObject);
}

bool TweenCore::MatchesId(const std::string& tag) const {
    return !tag.empty() && tag == idText;
}

}  // namespace engine
