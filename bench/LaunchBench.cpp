// Launch of the whole app process, headless on a fresh data folder: from the exec through the
// start and loading screens to the main scene once its start sequence has run and its first
// drawn frame is on screen (saved as a screenshot, which the run also pays for), and the process
// end.
//
// - Against a bare SDL program (this benchmark started again with --bare) that opens the same
//   window with the same renderer, reads and decodes the atlas pages the app's first screen drew
//   (the app lists them at the end of a first run), draws them, and writes a screenshot of the
//   same size. Both are child processes on the same processors (this process's, at most four),
//   the bare one decoding on as many threads; alternated. Target: launch <= 1.0 x bare.
// - Into a populated save (30 characters placed on the studio, 100 objects and 20 text boxes on
//   its background, 1 000 character slots) against the fresh one, alternated. Target <= 1.2 x,
//   the peak resident memory of both printed beside it.
#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/AppProcess.h"
#include "bench/support/Comparison.h"
#include "bench/support/PopulatedSave.h"
#include "engine/assets/Package.h"
#include "engine/render/PngWriter.h"

extern char** environ;

namespace {

// High definition: the larger picture packages.
constexpr const char* BenchMemoryMB = "4096";
// The packages the bare program looks for the pages in.
constexpr const char* PicturePackages[] = {"backgrounds.hd", "parts.hd", "itemicons.hd", "ui"};
// The headless screen both sides draw.
constexpr int ScreenWidth = 1920, ScreenHeight = 1080;
// Launch time against the bare program's, and the populated launch against the fresh one.
constexpr double BareTarget = 1.0;
constexpr double PopulatedTarget = 1.2;
// Rounds of both sides, alternated.
constexpr int Rounds = 11;
// Processors both children run on, at most.
constexpr int Processors = 4;

// Narrows this process (and so its children) to at most `Processors` of the processors it may
// run on; returns how many it runs on.
int NarrowProcessors() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return 1;
    cpu_set_t narrowed;
    CPU_ZERO(&narrowed);
    int count = 0;
    for (int cpu = 0; cpu < CPU_SETSIZE && count < Processors; ++cpu)
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &narrowed);
            ++count;
        }
    if (count == 0 || sched_setaffinity(0, sizeof narrowed, &narrowed) != 0) return 1;
    return count;
}

// The bytes of the atlas page `name` in one of the picture packages; none when no package has it.
std::optional<std::string> PageBytes(const std::vector<std::unique_ptr<engine::Package>>& packages,
                                     const std::string& name) {
    for (const auto& package : packages)
        if (auto bytes = package->Read("atlases/" + name)) return bytes;
    return std::nullopt;
}

// The bare program: the app's window and renderer, the pages decoded on `threads` threads, drawn
// side by side, and the screen written to `screenshot`.
int Bare(const std::string& screenshot, int threads, const std::vector<std::string>& names) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    IMG_Init(IMG_INIT_PNG);
    SDL_Window* window = SDL_CreateWindow("Bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          ScreenWidth, ScreenHeight, 0);
    SDL_Renderer* renderer =
        window
            ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
            : nullptr;
    if (!renderer) return 1;
    SDL_RenderSetLogicalSize(renderer, ScreenWidth, ScreenHeight);

    std::vector<std::unique_ptr<engine::Package>> packages;
    for (const char* name : PicturePackages)
        if (auto package = engine::Package::Open(
                (std::filesystem::path(MIMBREL_TEST_DATA_DIR) / name).string()))
            packages.push_back(std::move(package));
    std::vector<SDL_Surface*> pages(names.size(), nullptr);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&, t] {
            for (size_t i = static_cast<size_t>(t); i < names.size();
                 i += static_cast<size_t>(threads)) {
                auto bytes = PageBytes(packages, names[i]);
                if (!bytes) continue;
                SDL_RWops* rw = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
                SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
                if (!surface) continue;
                pages[i] = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
                SDL_FreeSurface(surface);
            }
        });
    for (std::thread& worker : workers) worker.join();

    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const int across = std::max<int>(1, static_cast<int>(pages.size()));
    bool all = true;
    for (size_t i = 0; i < pages.size(); ++i) {
        SDL_Texture* texture =
            pages[i] ? SDL_CreateTextureFromSurface(renderer, pages[i]) : nullptr;
        all = all && texture;
        if (!texture) continue;
        const SDL_Rect place{static_cast<int>(i) * ScreenWidth / across, 0, ScreenWidth / across,
                             ScreenHeight};
        SDL_RenderCopy(renderer, texture, nullptr, &place);
        SDL_FreeSurface(pages[i]);
    }
    std::vector<uint8_t> pixels(static_cast<size_t>(ScreenWidth) * ScreenHeight * 4);
    engine::PngWriter writer;
    const bool written = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32,
                                              pixels.data(), ScreenWidth * 4) == 0 &&
                         writer.Open(screenshot, ScreenWidth, ScreenHeight) &&
                         writer.WriteRows(pixels.data(), ScreenHeight) && writer.Finish();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return all && written ? 0 : 1;
}

// Starts this benchmark as the bare program in `folder` and waits for it; true when it drew.
bool RunBare(const char* self, const std::filesystem::path& folder, int threads,
             const std::vector<std::string>& names) {
    std::vector<std::string> args = {self, "--bare", (folder / "launch.png").string(),
                                     std::to_string(threads)};
    args.insert(args.end(), names.begin(), names.end());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, self, nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The atlas pages whose pictures the app's run listed in `file`, each once: a picture cut from a
// page ("Parts_4.png@710,0") counts as its page.
std::vector<std::string> ReadPages(const std::filesystem::path& file) {
    std::vector<std::string> pages;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        line = line.substr(0, line.find('@'));
        if (!line.empty() && std::find(pages.begin(), pages.end(), line) == pages.end())
            pages.push_back(line);
    }
    return pages;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (argc >= 4 && std::string(argv[1]) == "--bare")
        return Bare(argv[2], std::max(1, std::atoi(argv[3])),
                    std::vector<std::string>(argv + 4, argv + argc));
    // The populated save alone, for a look at that launch by hand.
    if (argc == 3 && std::string(argv[1]) == "--populated-save")
        return bench::PopulatedSave::Write(argv[2], MIMBREL_TEST_DATA_DIR) ? 0 : 1;
    const int threads = NarrowProcessors();
    const std::filesystem::path script =
        std::filesystem::path(MIMBREL_SOURCE_DIR) / "bench/scripts/launch.mbs";
    const std::filesystem::path temp = std::filesystem::temp_directory_path();
    const std::filesystem::path folder = temp / "mimbrel-launch";
    const std::filesystem::path bareFolder = temp / "mimbrel-launch-bare";
    const std::filesystem::path seed = temp / "mimbrel-launch-seed";
    const std::vector<std::string> options = {"--memory-mb", BenchMemoryMB};

    // A first run tells which pages the first screen draws.
    if (!bench::AppProcess::Run(MIMBREL_APP, script, folder, options).ok) {
        std::fprintf(stderr, "the launch script failed\n");
        return 1;
    }
    const std::vector<std::string> names = ReadPages(folder / "drawn-pictures.txt");
    if (names.empty()) {
        std::fprintf(stderr, "the launch listed no drawn pictures\n");
        return 1;
    }
    std::error_code ignored;
    std::filesystem::create_directories(bareFolder);
    bool launched = true, drew = true;
    std::printf("%d processors for each side\n", threads);
    bench::Comparison bare("whole-process launch to the first interactive frame",
                           "bare SDL program: the same window, " + std::to_string(names.size()) +
                               " pages decoded on " + std::to_string(threads) +
                               " threads, drawn, screenshot",
                           BareTarget);
    bare.Run(
        Rounds,
        [&] {
            launched = bench::AppProcess::Run(MIMBREL_APP, script, folder, options).ok && launched;
        },
        [&] { drew = RunBare(argv[0], bareFolder, threads, names) && drew; });
    const bool bareOk = bare.Report();

    std::filesystem::remove_all(seed, ignored);
    std::filesystem::create_directories(seed);
    if (!bench::PopulatedSave::Write(seed, MIMBREL_TEST_DATA_DIR)) {
        std::fprintf(stderr, "the populated save could not be written\n");
        return 1;
    }
    bench::Comparison populated(
        "launch into " + std::to_string(bench::PopulatedSave::PlacedCharacters) +
            " placed characters, " + std::to_string(bench::PopulatedSave::Objects) + " objects, " +
            std::to_string(bench::PopulatedSave::TextBoxes) + " text boxes, " +
            std::to_string(bench::PopulatedSave::CharacterSlots) + " character slots",
        "launch into a fresh save", PopulatedTarget);
    std::vector<double> populatedPeaks, freshPeaks;
    populated.Run(
        Rounds,
        [&] {
            const auto result = bench::AppProcess::Run(MIMBREL_APP, script, folder, options, seed);
            launched = result.ok && launched;
            populatedPeaks.push_back(result.peakMiB);
        },
        [&] {
            const auto result = bench::AppProcess::Run(MIMBREL_APP, script, folder, options);
            launched = result.ok && launched;
            freshPeaks.push_back(result.peakMiB);
        });
    const bool populatedOk = populated.Report();
    const double populatedPeak = bench::Comparison::Median(populatedPeaks);
    const double freshPeak = bench::Comparison::Median(freshPeaks);
    std::printf("peak resident memory: populated %.1f MiB, fresh %.1f MiB\n", populatedPeak,
                freshPeak);
    for (const auto& path : {folder, bareFolder, seed}) std::filesystem::remove_all(path, ignored);
    if (!launched || !drew) {
        std::fprintf(stderr, launched ? "the bare program failed\n" : "a launch script failed\n");
        return 1;
    }
    return bareOk && populatedOk ? 0 : 1;
}
