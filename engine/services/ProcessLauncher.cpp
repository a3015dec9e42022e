/*
 * Runs programs by passing an argument array straight to the exec family. Run() spawns the program
 * with its standard output on a pipe, reads until the pipe ends and then reaps it, while Start()
 * forks twice and leaves the program to itself. Both resolve argv[0] through FindProgram() first
 * but hand over argv unchanged, so the program sees the name its caller used. No state is kept
 * between calls.
 */
#include "engine/services/ProcessLauncher.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

namespace {

// Most output kept from a program run through Run(); the rest is read and dropped.
constexpr std::size_t MaxOutput = 1 << 20;

// The argv array for exec calls; `argv` must outlive it.
std::vector<char*> ArgvPointers(const std::vector<std::string>& argv) {
    std::vector<char*> pointers;
    for (const auto& arg : argv) pointers.push_back(const_cast<char*>(arg.c_str()));
    // The exec calls find the end of the array by this null entry.
    pointers.push_back(nullptr);
    return pointers;
}

// Reaps the child and folds its status into one number as shells do: the exit code itself, or 128
// plus the signal number, so a program ended by SIGKILL (9) gives 137. An interrupted wait is
// retried; another failure gives -1.
int WaitFor(pid_t pid) {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

}  // namespace

std::filesystem::path ProcessLauncher::FindProgram(std::string_view program) {
    if (program.empty()) return {};
    // A name with a slash skips the PATH search, so a relative one is resolved against the current
    // folder.
    if (program.find('/') != std::string_view::npos) {
        std::string path(program);
        return access(path.c_str(), X_OK) == 0 ? std::filesystem::path(path)
                                               : std::filesystem::path();
    }
    const char* pathVariable = std::getenv("PATH");
    std::string_view dirs = pathVariable ? pathVariable : "/usr/local/bin:/usr/bin:/bin";
    while (!dirs.empty()) {
        auto colon = dirs.find(':');
        std::string_view dir = dirs.substr(0, colon);
        dirs = colon == std::string_view::npos ? std::string_view() : dirs.substr(colon + 1);
        // POSIX reads an empty PATH entry as the current folder; here it is skipped, so
        // "/usr/bin::/bin" searches two folders.
        if (dir.empty()) continue;
        std::filesystem::path candidate = std::filesystem::path(dir) / program;
        std::error_code error;
        // Folders usually carry the execute permission too, so access() alone would accept a
        // folder of that name.
        if (std::filesystem::is_regular_file(candidate, error) &&
            access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return {};
}

std::optional<ProcessLauncher::Result> ProcessLauncher::Run(
    const std::vector<std::string>& argv, const std::function<void(pid_t)>& onStarted) {
    if (argv.empty()) return std::nullopt;
    auto program = FindProgram(argv[0]);
    if (program.empty()) return std::nullopt;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        Log::ErrorF("ProcessLauncher: cannot make a pipe for {}: {}", argv[0],
                    std::strerror(errno));
        return std::nullopt;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    auto pointers = ArgvPointers(argv);
    pid_t pid = -1;
    int code = posix_spawn(&pid, program.c_str(), &actions, nullptr, pointers.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The read loop sees the end of the output only when every write end is closed, this process's
    // own copy included.
    close(fds[1]);
    if (code != 0) {
        close(fds[0]);
        Log::ErrorF("ProcessLauncher: cannot start {}: {}", argv[0], std::strerror(code));
        return std::nullopt;
    }
    // The child is not reaped before WaitFor() below, so its process id cannot pass to another
    // process during this call.
    if (onStarted) onStarted(pid);
    Result result;
    char buffer[4096];
    for (;;) {
        ssize_t n = read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        // Once the limit is reached room is 0, but reading goes on so that the program never
        // blocks on a full pipe. With 1048000 bytes kept, a read of 4096 adds only 576.
        std::size_t room = MaxOutput - std::min(MaxOutput, result.output.size());
        result.output.append(buffer, std::min(room, static_cast<std::size_t>(n)));
    }
    close(fds[0]);
    result.exitCode = WaitFor(pid);
    while (!result.output.empty() && (result.output.back() == '\n' || result.output.back() == '\r'))
        result.output.pop_back();
    return result;
}

bool ProcessLauncher::Start(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    auto program = FindProgram(argv[0]);
    if (program.empty()) {
        Log::WarningF("ProcessLauncher: {} is not installed", argv[0]);
        return false;
    }
    // Everything the child needs is made before fork: between fork and exec only
    // async-signal-safe calls are allowed.
    auto pointers = ArgvPointers(argv);
    std::string path = program.string();
    int devNull = open("/dev/null", O_RDWR | O_CLOEXEC);
    pid_t child = fork();
    if (child < 0) {
        if (devNull >= 0) close(devNull);
        Log::ErrorF("ProcessLauncher: cannot start {}: {}", argv[0], std::strerror(errno));
        return false;
    }
    if (child == 0) {
        // The middle process exits at once, so the program is adopted by init and reaped there.
        setsid();
        if (fork() != 0) _exit(0);
        if (devNull >= 0) dup2(devNull, 0);
        execve(path.c_str(), pointers.data(), environ);
        // _exit() skips the exit handlers and stream buffers copied from the parent, which exit()
        // would run and flush a second time.
        _exit(127);
    }
    if (devNull >= 0) close(devNull);
    // Collects the middle process, which would otherwise stay a zombie; this wait does not last as
    // long as the program.
    WaitFor(child);
    return true;
}

}  // namespace engine
