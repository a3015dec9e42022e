// What the app costs while nobody uses it, in a real window on a private Xvfb server: the
// processor seconds the whole process (every thread) spends over an idle stretch on the start
// screen, on the main screen and in the character editor, each against a bare SDL program that
// shows a window of the same size and waits for events over the same stretch on the same server.
// While the first run's tutorial arrow moves, the app presents at most once per display refresh.
// The app runs on an automation script whose `idle` lines run its own resting loop and log what
// it did; its sound option is off, since decoding the music is work of its own. Targets: processor
// seconds <= 2 x the bare program's; presents per refresh <= 1.
//
// Usage: IdleBench [SECONDS]  (the idle stretch, default 20)
#include <SDL.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/BenchFolder.h"
#include "bench/support/Comparison.h"

extern char** environ;

namespace {

// The idle stretch when none is given.
constexpr double DefaultSeconds = 20;
// Processor time against the bare program's.
constexpr double IdleTarget = 2;
// Presents per display refresh while the arrow moves.
constexpr double PresentTarget = 1;
// How long the arrow is watched.
constexpr double ArrowSeconds = 5;
// The window both programs show, and the screen of the server.
constexpr int WindowWidth = 1280;
constexpr int WindowHeight = 720;
constexpr const char* ServerScreen = "1600x900x24";

// Seconds of processor time this process has used, every thread counted.
double ProcessorSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The bare program: a window and a renderer as the app makes them, one drawn frame, then events
// waited for until `seconds` have passed. Prints its processor seconds over the wait.
int Bare(double seconds) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "bare: SDL could not start: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window =
        SDL_CreateWindow("Bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, WindowWidth,
                         WindowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window
            ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
            : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "bare: no window or renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 250, 240, 244, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    const double before = ProcessorSeconds();
    const Uint64 end = SDL_GetTicks64() + static_cast<Uint64>(seconds * 1000);
    SDL_Event e;
    for (Uint64 now = SDL_GetTicks64(); now < end; now = SDL_GetTicks64())
        if (SDL_WaitEventTimeout(&e, static_cast<int>(end - now)) && e.type == SDL_WINDOWEVENT &&
            e.window.event == SDL_WINDOWEVENT_EXPOSED) {
            SDL_RenderClear(renderer);
            SDL_RenderPresent(renderer);
        }
    std::printf("bare: processor %.4f s\n", ProcessorSeconds() - before);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

// Runs `args` with its output (both streams) going to `log`; returns its exit status, or -1.
int RunLogged(const std::vector<std::string>& args, const std::filesystem::path& log) {
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    for (auto& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A private X server, stopped when this goes.
class XServer {
  public:
    // Starts Xvfb on a display number of its own choosing; Display() is empty when it failed.
    XServer() {
        int fds[2];
        if (pipe(fds) != 0) return;
        const std::string fd = std::to_string(fds[1]);
        std::vector<std::string> args = {"Xvfb", "-displayfd", fd,          "-screen",
                                         "0",    ServerScreen, "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (spawned != 0) {
            pid = 0;
            close(fds[0]);
            return;
        }
        char buffer[32] = {};
        const ssize_t n = read(fds[0], buffer, sizeof buffer - 1);
        close(fds[0]);
        if (n > 0) display = ":" + std::string(buffer, buffer + std::strcspn(buffer, "\n"));
    }
    ~XServer() {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;
    const std::string& Display() const { return display; }

  private:
    pid_t pid = 0;
    std::string display;
};

// One `idle` line's report in the app's log.
struct IdleReport {
    double seconds = 0, processor = 0;
    int frames = 0, presents = 0, refreshRate = 0;
};

std::vector<IdleReport> ReadReports(const std::filesystem::path& log) {
    const std::regex line(
        R"(Idle: ([0-9.]+) s, processor ([0-9.]+) s, ([0-9]+) frames, ([0-9]+) presents, display ([0-9]+) Hz)");
    std::vector<IdleReport> reports;
    std::ifstream in(log);
    for (std::string text; std::getline(in, text);)
        if (std::smatch m; std::regex_search(text, m, line))
            reports.push_back({std::stod(m[1]), std::stod(m[2]), std::stoi(m[3]), std::stoi(m[4]),
                               std::stoi(m[5])});
    return reports;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--bare") return Bare(std::atof(argv[2]));
    const double seconds = argc > 1 ? std::atof(argv[1]) : DefaultSeconds;
    if (!(seconds > 0)) {
        std::fprintf(stderr, "usage: IdleBench [SECONDS]\n");
        return 2;
    }
    XServer server;
    if (server.Display().empty()) {
        std::fprintf(stderr, "Xvfb could not start (scripts/install-deps installs it)\n");
        return 1;
    }
    setenv("DISPLAY", server.Display().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    bench::BenchFolder folder;
    const std::filesystem::path& dir = folder.Path();

    const std::string length = std::to_string(seconds);
    const int bareStatus = RunLogged({"/proc/self/exe", "--bare", length}, dir / "bare.log");
    std::ifstream bareLog(dir / "bare.log");
    std::string bareText((std::istreambuf_iterator<char>(bareLog)), {});
    std::smatch m;
    if (bareStatus != 0 ||
        !std::regex_search(bareText, m, std::regex(R"(bare: processor ([0-9.]+) s)"))) {
        std::fprintf(stderr, "the bare program failed:\n%s", bareText.c_str());
        return 1;
    }
    const double bare = std::stod(m[1]);

    // Each measured stretch follows a short one in which what the last input started settles.
    // The sound is off: decoding the music is work of its own, not the loop's.
    const std::filesystem::path script = dir / "idle.mbs";
    std::ofstream(script) << "frames 2\ndebug-call set-sound-option 0\nidle 1\nidle " << length
                          << "\n"
                          << "tap Start/StartCanvas/StartButton\nwait-shown Main/MainScene\n"
                          // A new day's gifts open over the main scene; closed untaken, and
                          // the missions done, so that no popup stays open over the screens.
                          << "wait-shown //Attendance\nkey escape\n"
                          << "debug-call missions-complete-all\n"
                          << "frames 30\nidle 1\nidle " << ArrowSeconds << "\n"
                          << "tap //CharacterButton\nidle 3\nidle " << length << "\n"
                          << "tap //CharacterPlus\nidle 3\nidle " << length << "\n";
    const int appStatus =
        RunLogged({MIMBREL_APP, "--data-dir", (dir / "data").string(), "--cache-dir",
                   (dir / "cache").string(), "--pictures-dir", (dir / "pictures").string(),
                   "--size", std::to_string(WindowWidth) + "x" + std::to_string(WindowHeight),
                   "--script", script.string()},
                  dir / "app.log");
    const std::vector<IdleReport> reports = ReadReports(dir / "app.log");
    if (appStatus != 0 || reports.size() != 8) {
        std::ifstream appLog(dir / "app.log");
        std::fprintf(stderr, "the app's idle script failed (status %d, %zu idle lines):\n%s",
                     appStatus, reports.size(),
                     std::string((std::istreambuf_iterator<char>(appLog)), {}).c_str());
        return 1;
    }

    bool ok = true;
    std::printf("bare SDL program waiting for events: %.4f processor seconds in %.0f s\n", bare,
                seconds);
    const struct {
        const char* screen;
        int report;
    } screens[] = {{"start screen", 1}, {"main screen", 5}, {"character editor", 7}};
    for (const auto& s : screens) {
        const IdleReport& r = reports[s.report];
        // A bare program that used no measurable time at all counts as one clock tick.
        const double ratio = r.processor / std::max(bare, 0.001);
        std::printf("%s idle: %.4f processor seconds in %.1f s (%d frames, %d presents)\n",
                    s.screen, r.processor, r.seconds, r.frames, r.presents);
        std::printf("%s\n", bench::Comparison::VerdictLine(ratio, IdleTarget).c_str());
        ok = ratio <= IdleTarget && ok;
    }
    const IdleReport& arrow = reports[3];
    const double refreshes = arrow.seconds * arrow.refreshRate;
    const double perRefresh = arrow.presents / std::max(refreshes, 1.0);
    std::printf("tutorial arrow: %d presents in %.1f s at %d Hz (%.2f per refresh)\n",
                arrow.presents, arrow.seconds, arrow.refreshRate, perRefresh);
    std::printf("%s\n", bench::Comparison::VerdictLine(perRefresh, PresentTarget).c_str());
    if (arrow.presents == 0) std::printf("the arrow was never drawn moving\n");
    ok = perRefresh <= PresentTarget && arrow.presents > 0 && ok;
    return ok ? 0 : 1;
}
