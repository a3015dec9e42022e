/*
 * Times two callables on a monotonic clock and reduces each side to the median of its rounds. Run
 * fills the two medians and the round count, and the ratio and the printed verdict are worked out
 * from them afterwards, so Run has to come first. Times are kept in seconds and turned into
 * milliseconds for printing.
 */
#include "bench/support/Comparison.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace bench {

namespace {

// Seconds one call of `work` takes.
double Time(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

Comparison::Comparison(std::string measured, std::string baseline, double targetRatio)
    : measuredName(std::move(measured)), baselineName(std::move(baseline)), target(targetRatio) {}

void Comparison::Run(int rounds, const std::function<void()>& measured,
                     const std::function<void()>& baseline) {
    // These untimed calls keep first-use costs, such as cold caches and first allocations, out of
    // the samples.
    measured();
    baseline();
    std::vector<double> measuredTimes, baselineTimes;
    for (int round = 0; round < rounds; ++round) {
        if (round % 2 == 0) {
            measuredTimes.push_back(Time(measured));
            baselineTimes.push_back(Time(baseline));
        } else {
            baselineTimes.push_back(Time(baseline));
            measuredTimes.push_back(Time(measured));
        }
    }
    roundCount = rounds;
    measuredMedian = Median(std::move(measuredTimes));
    baselineMedian = Median(std::move(baselineTimes));
}

double Comparison::Ratio() const {
    // A baseline median of 0, as before Run, gives 0 here instead of a division by zero.
    return baselineMedian > 0 ? measuredMedian / baselineMedian : 0;
}

bool Comparison::Report() const {
    std::printf("%s: median %.3f ms\n", measuredName.c_str(), measuredMedian * 1000);
    std::printf("%s: median %.3f ms\n", baselineName.c_str(), baselineMedian * 1000);
    std::printf("(%d rounds, sides alternated)\n", roundCount);
    std::printf("%s\n", VerdictLine(Ratio(), target).c_str());
    std::fflush(stdout);
    return Ok();
}

std::string Comparison::VerdictLine(double ratio, double target) {
    char line[96];
    std::snprintf(line, sizeof line, "ratio %.2f (target \u2264 %g): %s", ratio, target,
                  ratio <= target ? "ok" : "over");
    return line;
}

double Comparison::Median(std::vector<double> samples) {
    if (samples.empty()) return 0;
    const size_t middle = samples.size() / 2;
    // nth_element puts the middle sample in its sorted place with nothing larger before it, so for
    // an even count the lower neighbour is the largest of the front part: 5, 1, 4, 2 gives 4 and
    // 2, hence 3.
    std::nth_element(samples.begin(), samples.begin() + static_cast<long>(middle), samples.end());
    if (samples.size() % 2 == 1) return samples[middle];
    const double upper = samples[middle];
    const double lower =
        *std::max_element(samples.begin(), samples.begin() + static_cast<long>(middle));
    return (lower + upper) / 2;
}

}  // namespace bench
