/*
 * Tasks gather in one vector under the mutex, and RunPending swaps the whole vector out, so tasks
 * and the wake handler run with the lock released and may themselves call Post.
 */
#include "engine/services/MainThreadDispatcher.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine {

void MainThreadDispatcher::Post(std::function<void()> task) {
    if (!task) return;
    std::function<void()> wakeUp;
    {
        std::lock_guard lock(mutex);
        pending.push_back(std::move(task));
        // The handler is copied under the lock because SetWakeHandler may replace it from another
        // thread before the call below.
        wakeUp = wake;
    }
    if (wakeUp) wakeUp();
}

void MainThreadDispatcher::SetWakeHandler(std::function<void()> handler) {
    std::lock_guard lock(mutex);
    wake = std::move(handler);
}

int MainThreadDispatcher::RunPending() {
    std::vector<std::function<void()>> tasks;
    {
        std::lock_guard lock(mutex);
        tasks.swap(pending);
    }
    for (auto& task : tasks) {
        try {
            task();
        } catch (const std::exception& error) {
            Log::ErrorF("MainThreadDispatcher: a posted task failed: {}", error.what());
        } catch (...) {
            Log::Error("MainThreadDispatcher: a posted task failed");
        }
    }
    return static_cast<int>(tasks.size());
}

int MainThreadDispatcher::PendingCount() const {
    std::lock_guard lock(mutex);
    return static_cast<int>(pending.size());
}

}  // namespace engine
