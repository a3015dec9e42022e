/*
 * Times two pieces of work against each other and judges the ratio of their medians. Run collects
 * one sample per side and round and keeps just the two medians, from which Ratio, the verdict and
 * Report are then worked out. A later Run replaces the earlier figures.
 */
#include "bench/support/Comparison.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace bench {

namespace {

// Processor seconds of the calling thread so far.
double ThreadCpuSeconds() {
    // This clock stands still while the thread sleeps or waits, and leaves out work done on other
    // threads.
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Seconds one call of `work` takes on `clock`.
double Time(const std::function<void()>& work, Comparison::Clock clock) {
    if (clock == Comparison::Clock::ThreadCpu) {
        const double start = ThreadCpuSeconds();
        work();
        return ThreadCpuSeconds() - start;
    }
    // The steady clock cannot jump when the system time is adjusted.
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

Comparison::Comparison(std::string measured, std::string baseline, double targetRatio,
                       Clock timeClock)
    : measuredName(std::move(measured)),
      baselineName(std::move(baseline)),
      target(targetRatio),
      clock(timeClock) {}

void Comparison::Run(int rounds, const std::function<void()>& measured,
                     const std::function<void()>& baseline) {
    // The warm-up calls are untimed but do run, so work that changes state happens `rounds` + 1
    // times on each side.
    measured();
    baseline();
    std::vector<double> measuredTimes, baselineTimes;
    for (int round = 0; round < rounds; ++round) {
        if (round % 2 == 0) {
            measuredTimes.push_back(Time(measured, clock));
            baselineTimes.push_back(Time(baseline, clock));
        } else {
            baselineTimes.push_back(Time(baseline, clock));
            measuredTimes.push_back(Time(measured, clock));
        }
    }
    roundCount = rounds;
    measuredMedian = Median(std::move(measuredTimes));
    baselineMedian = Median(std::move(baselineTimes));
}

double Comparison::Ratio() const {
    // A zero baseline median, as before Run, gives 0 instead of a division by zero.
    return baselineMedian > 0 ? measuredMedian / baselineMedian : 0;
}

bool Comparison::Report() const {
    std::printf("%s: median %.3f ms\n", measuredName.c_str(), measuredMedian * 1000);
    std::printf("%s: median %.3f ms\n", baselineName.c_str(), baselineMedian * 1000);
    std::printf("(%d rounds, sides alternated; %s)\n", roundCount,
                clock == Clock::ThreadCpu ? "processor time of the main thread" : "wall time");
    std::printf("%s\n", VerdictLine(Ratio(), target).c_str());
    std::fflush(stdout);
    return Ok();
}

std::string Comparison::VerdictLine(double ratio, double target) {
    char line[96];
    // The printed ratio is rounded but the judged one is not: 1.104 against 1.1 prints as 1.10 and
    // is still over.
    std::snprintf(line, sizeof line, "ratio %.2f (target \u2264 %g): %s", ratio, target,
                  ratio <= target ? "ok" : "over");
    return line;
}

double Comparison::Median(std::vector<double> samples) {
    if (samples.empty()) return 0;
    const size_t middle = samples.size() / 2;
    // Only the middle element needs its sorted place. For {4, 1, 3, 2} `middle` is 2 and 3 lands
    // there; the largest value before it is 2, so the median is 2.5.
    std::nth_element(samples.begin(), samples.begin() + static_cast<long>(middle), samples.end());
    if (samples.size() % 2 == 1) return samples[middle];
    const double upper = samples[middle];
    const double lower =
        *std::max_element(samples.begin(), samples.begin() + static_cast<long>(middle));
    return (lower + upper) / 2;
}

}  // namespace bench
