#pragma once

#include <functional>

namespace bench {

// One kill -9 trial of the crash benchmarks: a forked child does numbered work and reports each
// finished number through a pipe; after a number of reports and a short delay it is killed with
// SIGKILL, and what it reported before it died is read to the end.
class KilledChild {
  public:
    // What one trial saw.
    struct Outcome {
        // False when the pipe or the fork could not be made (nothing ran).
        bool started = false;
        // The last number reported (the `reported` given when none was), and how many were.
        int reported = 0;
        int reports = 0;
        // True when the child died of the kill, else its exit status.
        bool killed = false;
        int exitStatus = 0;
    };

    // Forks a child running `work(reportFd)` (which never returns), waits for `wanted` reports,
    // then `delayUs` microseconds (a sixth of it when no report was waited for), kills it.
    static Outcome Run(const std::function<void(int reportFd)>& work, int wanted, int delayUs,
                       int reported);
};

}  // namespace bench
