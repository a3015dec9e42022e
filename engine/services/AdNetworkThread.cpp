/*
 * Runs queued callbacks one at a time on an owned thread. Post appends under the mutex and wakes
 * Run, which takes the front task and calls it unlocked, while WaitIdle sleeps until the queue is
 * empty and `running` is false.
 */
#include "engine/services/AdNetworkThread.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine {

AdNetworkThread::AdNetworkThread() : thread([this](std::stop_token stop) { Run(stop); }) {}

AdNetworkThread::~AdNetworkThread() {
    WaitIdle();
    thread.request_stop();
    wake.notify_all();
}

void AdNetworkThread::Post(std::function<void()> task) {
    if (!task) return;
    {
        std::lock_guard lock(mutex);
        tasks.push_back(std::move(task));
    }
    wake.notify_all();
}

void AdNetworkThread::WaitIdle() {
    // A task waiting here would wait for itself, since `running` stays true until it returns.
    if (IsCurrent()) return;
    std::unique_lock lock(mutex);
    idle.wait(lock, [this] { return tasks.empty() && !running; });
}

bool AdNetworkThread::IsCurrent() const {
    return std::this_thread::get_id() == thread.get_id();
}

void AdNetworkThread::Run(std::stop_token stop) {
    std::unique_lock lock(mutex);
    while (true) {
        wake.wait(lock, stop, [this] { return !tasks.empty(); });
        // Reached only after a stop request; tasks still queued at that point run first.
        if (tasks.empty()) return;
        std::function<void()> task = std::move(tasks.front());
        tasks.pop_front();
        running = true;
        // Unlocked so that the task itself can call Post.
        lock.unlock();
        try {
            task();
        } catch (const std::exception& error) {
            Log::ErrorF("Advertising network: a callback failed: {}", error.what());
        } catch (...) {
            Log::Error("Advertising network: a callback failed");
        }
        lock.lock();
        running = false;
        if (tasks.empty()) idle.notify_all();
    }
}

}  // namespace engine
