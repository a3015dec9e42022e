#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

// Resume after this many seconds of scaled game time.
struct WaitForSeconds {
    float seconds;
};
// Resume after this many seconds of unscaled time.
struct WaitForSecondsRealtime {
    float seconds;
};
// Resume in the next frame, after the per-frame updates.
struct NextFrame {};
// Resume at the end of the current frame, after drawing.
struct WaitForEndOfFrame {};
// Resume after the next fixed step.
struct WaitForFixedUpdate {};
// Resume in the first frame in which the predicate holds (checked once per frame).
struct WaitUntil {
    std::function<bool()> predicate;
};

// A timed routine: a C++20 coroutine that suspends on the waits above or on another routine,
// and is driven by the frame loop. Routines are started by a component, which owns them.
class Routine {
  public:
    // What a suspended routine waits for.
    enum class WaitKind {
        None,
        Frame,
        Seconds,
        RealSeconds,
        EndOfFrame,
        FixedUpdate,
        Until,
        Child
    };

    // Coroutine promise: holds the current wait and an awaited child routine.
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double resumeAt = 0;
        long waitFrame = 0;
        std::function<bool()> predicate;
        std::coroutine_handle<promise_type> child;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitForEndOfFrame);
        std::suspend_always await_transform(WaitForFixedUpdate);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(Routine&& child);
    };

    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle(h) {}
    Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // True when the routine ran to its end (or holds nothing).
    bool Done() const { return !handle || handle.done(); }
    // Gives up ownership of the coroutine frame.
    Handle Release() { return std::exchange(handle, {}); }

  private:
    Handle handle;
};

// One started routine with its state; a shared pointer to it lets its starter stop it.
class RoutineState {
  public:
    explicit RoutineState(Routine::Handle h) : root(h) {}
    ~RoutineState();
    RoutineState(const RoutineState&) = delete;
    RoutineState& operator=(const RoutineState&) = delete;

    // The innermost routine currently running (the root or an awaited child).
    Routine::Handle Innermost() const;
    // True when the whole chain finished or was stopped.
    bool Finished() const { return stopped || !root || root.done(); }
    // Ends the routine; it never resumes again.
    void Stop() { stopped = true; }
    // Runs the chain until it suspends on a wait other than an awaited child.
    void Step();

  private:
    Routine::Handle root;
    bool stopped = false;
};

// What StartCoroutine returns: lets the starter stop a routine or test whether it still runs.
using RoutineRef = std::shared_ptr<RoutineState>;

}  // namespace engine
