#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

// The thread on which the simulated advertising networks answer, as a real network answers on
// threads of its own: tasks run one after another in the order they were queued.
class AdNetworkThread {
  public:
    AdNetworkThread();
    // Runs what is queued, then ends the thread.
    ~AdNetworkThread();
    AdNetworkThread(const AdNetworkThread&) = delete;
    AdNetworkThread& operator=(const AdNetworkThread&) = delete;

    // Queues `task`; safe from any thread.
    void Post(std::function<void()> task);
    // Waits until every task queued so far has run (tests and scripts that need an answer).
    void WaitIdle();
    // True when called on this thread.
    bool IsCurrent() const;

  private:
    // The thread's loop.
    void Run(std::stop_token stop);

    mutable std::mutex mutex;
    std::condition_variable_any wake;
    std::condition_variable idle;
    std::deque<std::function<void()>> tasks;
    bool running = false;
    std::jthread thread;
};

}  // namespace engine
