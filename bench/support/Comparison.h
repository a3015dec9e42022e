#pragma once

#include <functional>
#include <string>
#include <vector>

namespace bench {

// Times two pieces of work in alternation and judges the ratio of their medians against a
// target, so that both sides see the same machine load, caches and clock speed. Every
// benchmark reports through it, which keeps the verdict lines alike:
//
//   bench::Comparison c("bake, 1 thread", "one conversion pass, 1 thread", 2.0);
//   c.Run(41, [&] { Bake(); }, [&] { Convert(); });
//   c.Report();  // medians, then "ratio 1.04 (target ≤ 2): ok" or ": over"
class Comparison {
  public:
    // What a side's time is: the time that passes, or the processor time of the calling thread
    // alone (a frame's engine work, without what the GL driver's own threads rasterise).
    enum class Clock { Wall, ThreadCpu };

    // `measured` and `baseline` name the two sides; `target` is the largest acceptable
    // measured / baseline ratio of the median times.
    Comparison(std::string measured, std::string baseline, double target,
               Clock clock = Clock::Wall);

    // One warm-up round, then `rounds` timed rounds of both sides. The order flips every round
    // (measured first, then baseline first, ...) so neither side always runs second.
    void Run(int rounds, const std::function<void()>& measured,
             const std::function<void()>& baseline);

    // Median seconds of one run of each side (0 before Run).
    double MeasuredMedian() const { return measuredMedian; }
    double BaselineMedian() const { return baselineMedian; }
    // MeasuredMedian() / BaselineMedian().
    double Ratio() const;
    // True when the ratio is within the target.
    bool Ok() const { return Ratio() <= target; }

    // Prints both medians and the verdict line to standard output; returns Ok().
    bool Report() const;

    // The verdict line for a ratio: "ratio 1.04 (target ≤ 1.25): ok", or ": over" past it.
    static std::string VerdictLine(double ratio, double target);
    // The median of `samples` (0 when empty).
    static double Median(std::vector<double> samples);

  private:
    std::string measuredName;
    std::string baselineName;
    double target;
    Clock clock;
    int roundCount = 0;
    double measuredMedian = 0;
    double baselineMedian = 0;
};

}  // namespace bench
