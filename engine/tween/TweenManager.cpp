/*
 * Keeps one static list of tweens and advances it once per frame. Update and KillWhere walk a copy
 * of the list, because callbacks may add, kill or nest tweens meanwhile; the copy's shared
 * pointers also keep each tween alive until the walk ends. Killed and nested tweens are skipped by
 * their flags until Sweep takes them out of the list.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/tween/TweenCore.h"

namespace engine {

void TweenManager::Add(const std::shared_ptr<TweenCore>& tween) {
    tweens.push_back(tween);
}

void TweenManager::Sweep() {
    std::erase_if(tweens, [](const auto& t) { return t->killed || t->parent; });
}

void TweenManager::Update(float dt, float unscaledDt) {
    Sweep();
    // Tweens made by callbacks during this pass wait for the next frame.
    const auto batch = tweens;
    for (const auto& t : batch) {
        // Checked again after the first Sweep, since a callback of an earlier tween in this pass
        // may have killed or nested this one.
        if (t->killed || t->parent) continue;
        if (t->TargetLost()) {
            t->Kill(true);
            continue;
        }
        if (t->hasLink) {
            Node* node = t->linkNode.Get();
            if (!node) {
                t->Kill(true);
                continue;
            }
            const bool shown = node->ActiveInHierarchy();
            // Acts only when visibility changes, so a tween paused by hand on a node that stays
            // shown is not resumed each frame.
            if (t->linkBehavior != LinkBehavior::KillOnDestroy && shown != t->linkWasShown) {
                if (!shown) {
                    t->paused = true;
                } else {
                    if (t->linkBehavior == LinkBehavior::PauseOnDisableRestartOnEnable) t->Rewind();
                    t->paused = false;
                }
            }
            t->linkWasShown = shown;
        }
        t->Advance(t->unscaled ? unscaledDt : dt);
    }
    Sweep();
}

int TweenManager::KillWhere(const std::function<bool(const TweenCore&)>& matches, bool complete) {
    int count = 0;
    const auto batch = tweens;
    for (const auto& t : batch) {
        if (t->killed || t->parent || !matches(*t)) continue;
        if (t->TargetLost()) {
            t->Kill(true);
        } else {
            if (complete) t->Complete();
            t->Kill();
        }
        ++count;
    }
    Sweep();
    return count;
}

int TweenManager::Kill(const std::string& tag, bool complete) {
    return KillWhere([&](const TweenCore& t) { return t.MatchesId(tag); }, complete);
}

int TweenManager::Kill(const void* targetOrId, bool complete) {
    return KillWhere([&](const TweenCore& t) { return t.Matches(targetOrId); }, complete);
}

void TweenManager::Clear() {
    // The list is emptied before the kills, so a tween added while they run stays in the new list.
    const auto batch = std::move(tweens);
    tweens.clear();
    for (const auto& t : batch) t->Kill(true);
}

int TweenManager::ActiveCount() {
    // Killed tweens can linger until the next Sweep, so they are filtered out here.
    return static_cast<int>(std::count_if(tweens.begin(), tweens.end(),
                                          [](const auto& t) { return !t->killed && !t->parent; }));
}

bool TweenManager::AnyPlaying() {
    return std::any_of(tweens.begin(), tweens.end(), [](const auto& t) {
        return !t->killed && !t->parent && !t->paused && !t->completed;
    });
}

bool TweenManager::IsTweening(const void* targetOrId) {
    for (const auto& t : tweens)
        if (!t->killed && !t->parent && !t->paused && !t->completed && t->Matches(targetOrId))
            return true;
    return false;
}

}  // namespace engine
