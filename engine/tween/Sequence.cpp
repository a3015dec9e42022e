/*
 * Passes timeline additions from a handle on to its SequenceCore, after Editable() has checked
 * that it may still change. The methods return the handle even when an addition is skipped, so a
 * call chain carries on.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Log.h"
#include "engine/tween/SequenceCore.h"

namespace engine {

SequenceCore* Sequence::Editable() const {
    auto* s = dynamic_cast<SequenceCore*>(core.get());
    // An empty handle or one to another kind of tween ends here, without a log entry.
    if (!s) return nullptr;
    if (s->started || s->killed) {
        Log::Warning("A sequence cannot change once it has started; addition skipped");
        return nullptr;
    }
    return s;
}

Sequence& Sequence::Append(const Tween& tween) {
    if (auto* s = Editable()) s->InsertTween(s->duration, tween.Core());
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    // After a 2 second tween appended at 3, a joined one starts at 3, not at 5.
    if (auto* s = Editable()) s->InsertTween(s->LastStart(), tween.Core());
    return *this;
}

Sequence& Sequence::Insert(float time, const Tween& tween) {
    if (auto* s = Editable()) s->InsertTween(time, tween.Core());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    // Only the end moves, so a following Join() still lines up with the last tween.
    if (auto* s = Editable()) s->duration += std::max(seconds, 0.0f);
    return *this;
}

Sequence& Sequence::AppendCallback(Callback callback) {
    if (auto* s = Editable()) s->InsertCallback(s->duration, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float time, Callback callback) {
    if (auto* s = Editable()) s->InsertCallback(time, std::move(callback));
    return *this;
}

}  // namespace engine
