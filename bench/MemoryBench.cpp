// Peak resident memory of headless runs of automation scripts (the tour through every screen and
// dressing one character through every slot), each in a child process on a fresh data folder,
// with the high- and the standard-definition picture packages. The peak is the child's maximum
// resident set size as the kernel reports it when the child ends; its ratio to the budget is
// judged against 1.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/support/AppProcess.h"
#include "bench/support/Comparison.h"

namespace {

// A run and the peak it may reach.
struct Case {
    const char* script;  // below the source folder
    const char* definition;
    const char* memoryMB;
    double budgetMiB;
};

constexpr Case Cases[] = {
    {"tests/tour/tour.mbs", "HD", "4096", 300},
    {"tests/tour/tour.mbs", "SD", "2048", 200},
    {"tests/e2e/character_every_slot.mbs", "HD", "4096", 300},
    {"tests/e2e/character_every_slot.mbs", "SD", "2048", 200},
};

}  // namespace

int main() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "mimbrel-memory";
    bool ran = true, withinBudgets = true;
    for (const Case& c : Cases) {
        const std::filesystem::path script = std::filesystem::path(MIMBREL_SOURCE_DIR) / c.script;
        const std::filesystem::path out =
            root / (std::filesystem::path(c.script).stem().string() + "-" + c.definition);
        const bench::AppProcess::Result run = bench::AppProcess::Run(
            MIMBREL_APP, script, out,
            {"--now", "2026-12-23 09:00:00", "--seed", "1", "--memory-mb", c.memoryMB});
        if (!run.ok) {
            std::fprintf(stderr, "%s (%s) failed; see %s\n", c.script, c.definition,
                         (out / "run.log").c_str());
            ran = false;
            continue;
        }
        const double ratio = run.peakMiB / c.budgetMiB;
        withinBudgets = ratio <= 1 && withinBudgets;
        std::printf("%s %s: peak %.0f MiB, budget %.0f MiB: %s\n", c.script, c.definition,
                    run.peakMiB, c.budgetMiB, bench::Comparison::VerdictLine(ratio, 1).c_str());
        std::fflush(stdout);
    }
    std::filesystem::remove_all(root);
    return ran && withinBudgets ? 0 : 1;
}
