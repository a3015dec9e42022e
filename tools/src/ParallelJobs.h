#pragma once

#include <cstddef>
#include <functional>

namespace tools {

// Runs numbered jobs on a few threads; each job index runs exactly once.
class ParallelJobs {
  public:
    // Calls `job(i)` for every i below `count` on up to `threads` threads and returns when all
    // are done.
    static void Run(size_t count, unsigned threads, const std::function<void(size_t)>& job);
};

}  // namespace tools
