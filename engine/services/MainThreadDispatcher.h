#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Hands work from any thread to the main thread: Post() queues a task, and the frame loop calls
// RunPending() once per frame on the main thread, which runs the tasks in the order they came.
class MainThreadDispatcher {
  public:
    // Queues `task` to run on the main thread; safe from any thread.
    void Post(std::function<void()> task);
    // Runs the tasks queued so far (tasks they post wait for the next call). A task that throws
    // is logged and the rest still run. Returns the number of tasks run.
    int RunPending();
    // Number of tasks waiting.
    int PendingCount() const;
    // Called (on the posting thread) after each Post, so that a main thread waiting for events
    // wakes up; none by default.
    void SetWakeHandler(std::function<void()> handler);

  private:
    mutable std::mutex mutex;
    std::vector<std::function<void()>> pending;
    std::function<void()> wake;
};

}  // namespace engine
