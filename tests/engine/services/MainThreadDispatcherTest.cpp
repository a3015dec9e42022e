/*
 * Checks that MainThreadDispatcher holds tasks posted from any thread until RunPending() runs them
 * on the thread that calls it. Tasks from one thread keep their order, and a task that throws does
 * not stop the others. RunPending() returns the number of tasks it ran.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/MainThreadDispatcher.h"

namespace engine {
namespace {

TEST(MainThreadDispatcherTest, TasksFromOtherThreadsRunOnTheCallingThreadInOrder) {
    MainThreadDispatcher dispatcher;
    const auto mainThread = std::this_thread::get_id();
    std::vector<int> order;
    std::atomic<int> offMain = 0;
    std::vector<std::jthread> posters;
    for (int t = 0; t < 4; ++t) {
        posters.emplace_back([&, t] {
            for (int i = 0; i < 250; ++i)
                dispatcher.Post([&, t, i] {
                    if (std::this_thread::get_id() != mainThread) ++offMain;
                    order.push_back(t * 1000 + i);
                });
        });
    }
    // All posting is finished after this, so the full count of 1000 can be expected from one
    // round, and order needs no lock.
    posters.clear();  // joins
    EXPECT_EQ(order.size(), 0u);
    EXPECT_EQ(dispatcher.RunPending(), 1000);
    EXPECT_EQ(offMain, 0);
    ASSERT_EQ(order.size(), 1000u);
    // Each thread's tasks keep their order.
    std::vector<int> last(4, -1);
    for (int value : order) {
        // The value 2013 is task 13 of thread 2. Threads may mix, but the numbers of one thread
        // must rise.
        EXPECT_GT(value % 1000, last[value / 1000]);
        last[value / 1000] = value % 1000;
    }
}

TEST(MainThreadDispatcherTest, TaskPostedByATaskWaitsForTheNextRound) {
    MainThreadDispatcher dispatcher;
    int runs = 0;
    std::function<void()> again = [&] {
        ++runs;
        // If a round also took tasks added while it runs, RunPending() would never return here.
        dispatcher.Post(again);
    };
    dispatcher.Post(again);
    EXPECT_EQ(dispatcher.RunPending(), 1);
    EXPECT_EQ(dispatcher.PendingCount(), 1);
    EXPECT_EQ(dispatcher.RunPending(), 1);
    EXPECT_EQ(runs, 2);
}

TEST(MainThreadDispatcherTest, ThrowingTaskIsLoggedAndTheRestStillRun) {
    Log::SetConsole(false);
    Log::Clear();
    MainThreadDispatcher dispatcher;
    bool ran = false;
    dispatcher.Post([] { throw std::runtime_error("boom"); });
    dispatcher.Post([&] { ran = true; });
    dispatcher.RunPending();
    EXPECT_TRUE(ran);
    EXPECT_TRUE(Log::Contains("boom"));
    Log::SetConsole(true);
}

}  // namespace
}  // namespace engine
