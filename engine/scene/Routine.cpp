/*
 * Records what a suspended coroutine waits for and drives a chain of nested routines. Each
 * await_transform stores its wait in the promise, and the coroutine then suspends. Step resumes
 * the innermost routine, enters newly awaited children and returns to parents until a real wait,
 * the end or an error. RoutineState owns the frames of the chain, including children released to
 * it by an await.
 */
#include "engine/scene/Routine.h"

#include "engine/core/Log.h"
#include "engine/scene/Time.h"

namespace engine {

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = WaitKind::Seconds;
    resumeAt = Time::TimeSinceStart() + w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = WaitKind::RealSeconds;
    resumeAt = Time::RealtimeSinceStartup() + w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = WaitKind::Frame;
    waitFrame = Time::FrameCount();
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForEndOfFrame) {
    wait = WaitKind::EndOfFrame;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForFixedUpdate) {
    wait = WaitKind::FixedUpdate;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    wait = WaitKind::Until;
    predicate = std::move(w.predicate);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine&& c) {
    wait = WaitKind::Child;
    // An empty routine leaves child null, so Step finds the awaiting routine innermost again and
    // resumes it straight away.
    child = c.Release();
    return {};
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle) handle.destroy();
        handle = std::exchange(o.handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

RoutineState::~RoutineState() {
    // Destroy the chain from the innermost child outwards.
    Routine::Handle h = root;
    while (h) {
        // The link lives in the promise and goes with the frame, so it is read before destroy.
        Routine::Handle next = h.promise().child;
        h.promise().child = {};
        h.destroy();
        h = next;
    }
}

Routine::Handle RoutineState::Innermost() const {
    Routine::Handle h = root;
    while (h && h.promise().child) h = h.promise().child;
    return h;
}

void RoutineState::Step() {
    while (!Finished()) {
        Routine::Handle h = Innermost();
        h.promise().wait = Routine::WaitKind::None;
        h.resume();
        if (h.promise().error) {
            try {
                std::rethrow_exception(h.promise().error);
            } catch (const std::exception& e) {
                Log::ErrorF("Routine stopped by an error: {}", e.what());
            } catch (...) {
                Log::Error("Routine stopped by an unknown error");
            }
            // An error in a child ends the whole chain; it is logged here and not rethrown into
            // the parent.
            stopped = true;
            return;
        }
        if (!h.done()) {
            // A freshly awaited child runs its first part at once.
            if (h.promise().wait == Routine::WaitKind::Child) continue;
            return;
        }
        // The finished root frame is kept, since Finished still asks it for done().
        if (h == root) return;
        // A finished child hands control back to its parent in the same step.
        Routine::Handle parent = root;
        while (parent.promise().child != h) parent = parent.promise().child;
        // Unlinked before it is destroyed, so the next pass finds the parent innermost and resumes
        // it after its await.
        parent.promise().child = {};
        h.destroy();
    }
}

}  // namespace engine
