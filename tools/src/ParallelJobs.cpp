/*
 * A shared atomic counter hands out job indices, and the calling thread and its helper threads
 * keep taking the next one until `count` is reached.
 */
#include "tools/src/ParallelJobs.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace tools {

void ParallelJobs::Run(size_t count, unsigned threads, const std::function<void(size_t)>& job) {
    if (count == 0) return;
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i = next++; i < count; i = next++) job(i);
    };
    // The calling thread works too, so 8 threads and 3 jobs start 2 helpers; 0 threads counts as
    // 1.
    unsigned extra = static_cast<unsigned>(std::min<size_t>(std::max(1u, threads), count)) - 1;
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < extra; ++t) pool.emplace_back(work);
    work();
    for (auto& thread : pool) thread.join();
}

}  // namespace tools
