// Peak resident memory of headless runs of automation scripts, each in a child process on a
// fresh data folder, with the high- and the standard-definition picture packages: the tour
// through every screen, dressing one character through every slot, and the launch into a
// populated save (30 characters placed, 100 objects and 20 text boxes in the studio, 1 000
// character slots). The peak is the child's maximum resident set size as the kernel reports it
// when the child ends; its ratio to the budget is judged against 1. Beside each peak: that of a
// bare SDL program (this benchmark started again with --bare) that opens the same window and
// renderer under the same driver, draws one frame and ends — what the process holds before any
// of the app's own memory.
#include <SDL.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/AppProcess.h"
#include "bench/support/Comparison.h"
#include "bench/support/PopulatedSave.h"

extern char** environ;

namespace {

// A run and the peak it may reach.
struct Case {
    const char* script;  // below the source folder
    const char* definition;
    const char* memoryMB;
    double budgetMiB;
    bool populated;
};

constexpr Case Cases[] = {
    {"tests/tour/tour.mbs", "HD", "4096", 200, false},
    {"tests/tour/tour.mbs", "SD", "2048", 160, false},
    {"tests/e2e/character_every_slot.mbs", "HD", "4096", 200, false},
    {"tests/e2e/character_every_slot.mbs", "SD", "2048", 160, false},
    {"bench/scripts/launch.mbs", "HD", "4096", 200, true},
    {"bench/scripts/launch.mbs", "SD", "2048", 160, true},
};

// The bare program: the app's window and renderer, one frame drawn and presented.
int Bare() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("Bare", 0, 0, 1920, 1080, 0);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) return 1;
    SDL_SetRenderDrawColor(renderer, 40, 30, 50, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

// The bare program's peak resident memory in MiB; 0 when it did not run.
double BarePeakMiB(const char* self) {
    std::string arg0 = self, arg1 = "--bare";
    char* argv[] = {arg0.data(), arg1.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, self, nullptr, nullptr, argv, environ) != 0) return 0;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return 0;
    return usage.ru_maxrss / 1024.0;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (argc == 2 && std::string(argv[1]) == "--bare") return Bare();
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "mimbrel-memory";
    const std::filesystem::path seed = root / "populated-save";
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    std::filesystem::create_directories(seed);
    if (!bench::PopulatedSave::Write(seed, MIMBREL_TEST_DATA_DIR)) {
        std::fprintf(stderr, "the populated save could not be written\n");
        return 1;
    }
    const double bare = BarePeakMiB(argv[0]);
    bool ran = bare > 0, withinBudgets = true;
    for (const Case& c : Cases) {
        const std::filesystem::path script = std::filesystem::path(MIMBREL_SOURCE_DIR) / c.script;
        const std::string name = std::filesystem::path(c.script).stem().string() +
                                 (c.populated ? "-populated" : "") + "-" + c.definition;
        const std::filesystem::path out = root / name;
        const bench::AppProcess::Result run = bench::AppProcess::Run(
            MIMBREL_APP, script, out,
            {"--now", "2026-12-23 09:00:00", "--seed", "1", "--memory-mb", c.memoryMB},
            c.populated ? seed : std::filesystem::path());
        if (!run.ok) {
            std::fprintf(stderr, "%s (%s) failed; see %s\n", name.c_str(), c.definition,
                         (out / "run.log").c_str());
            ran = false;
            continue;
        }
        const double ratio = run.peakMiB / c.budgetMiB;
        withinBudgets = ratio <= 1 && withinBudgets;
        std::printf("%s%s %s: peak %.0f MiB (bare SDL program %.0f MiB), budget %.0f MiB: %s\n",
                    c.script, c.populated ? " into the populated save" : "", c.definition,
                    run.peakMiB, bare, c.budgetMiB,
                    bench::Comparison::VerdictLine(ratio, 1).c_str());
        std::fflush(stdout);
    }
    std::filesystem::remove_all(root, ignored);
    return ran && withinBudgets ? 0 : 1;
}
