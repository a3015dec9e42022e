// Peak resident memory of headless runs of automation scripts (the tour through every screen and
// dressing one character through every slot), each in a child process on a fresh data folder,
// with the high- and the standard-definition picture packages. The peak is the child's maximum
// resident set size as the kernel reports it when the child ends.
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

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

// The options a script asks for on its first line ("#! --platform android").
std::vector<std::string> ScriptOptions(const std::filesystem::path& script) {
    std::ifstream in(script);
    std::string first;
    std::getline(in, first);
    std::vector<std::string> options;
    if (!first.starts_with("#!")) return options;
    std::istringstream words(first.substr(2));
    for (std::string word; words >> word;) options.push_back(word);
    return options;
}

// Runs the app on `script` in `out`; the child's peak resident memory in MiB, or -1 when it did
// not run or its script failed.
double PeakOf(const Case& c, const std::filesystem::path& out) {
    const std::filesystem::path script = std::filesystem::path(MIMBREL_SOURCE_DIR) / c.script;
    std::filesystem::remove_all(out);
    std::filesystem::create_directories(out);
    std::vector<std::string> args = {MIMBREL_APP,      "--headless",
                                     "--data-dir",     (out / "data").string(),
                                     "--cache-dir",    (out / "cache").string(),
                                     "--pictures-dir", (out / "pictures").string(),
                                     "--now",          "2026-12-23 09:00:00",
                                     "--seed",         "1"};
    for (auto& option : ScriptOptions(script)) args.push_back(option);
    for (const char* extra : {"--memory-mb", c.memoryMB, "--script"}) args.push_back(extra);
    args.push_back(script.string());
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string log = (out / "run.log").string();
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const std::string cwd = out.string();
    posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s (%s) failed; see %s\n", c.script, c.definition, log.c_str());
        return -1;
    }
    return usage.ru_maxrss / 1024.0;  // kilobytes on Linux
}

}  // namespace

int main() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "mimbrel-memory";
    bool ran = true;
    for (const Case& c : Cases) {
        const std::filesystem::path out =
            root / (std::filesystem::path(c.script).stem().string() + "-" + c.definition);
        const double peak = PeakOf(c, out);
        if (peak < 0) {
            ran = false;
            continue;
        }
        std::printf("%s %s: peak %.0f MiB (budget <= %.0f): %s\n", c.script, c.definition, peak,
                    c.budgetMiB, peak <= c.budgetMiB ? "ok" : "over");
        std::fflush(stdout);
    }
    std::filesystem::remove_all(root);
    return ran ? 0 : 1;
}
