/*
 * Launches the app headless as a child process and measures how it ends. Run prepares the folder,
 * has Start spawn the child, then waits for it and turns its exit status and resource usage into a
 * Result. Start can also be called alone; the caller then provides the folder and reaps the child.
 */
#include "bench/support/AppProcess.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <fstream>
#include <sstream>

extern char** environ;

namespace bench {

namespace {

// The options a script asks for on its first line ("#! --platform android").
std::vector<std::string> ScriptOptions(const std::filesystem::path& script) {
    // A script that cannot be opened leaves `first` empty, which gives no options.
    std::ifstream in(script);
    std::string first;
    std::getline(in, first);
    std::vector<std::string> options;
    if (!first.starts_with("#!")) return options;
    // Words split at whitespace without any quoting: "#! --platform android" gives "--platform"
    // and "android".
    std::istringstream words(first.substr(2));
    for (std::string word; words >> word;) options.push_back(word);
    return options;
}

}  // namespace

AppProcess::Result AppProcess::Run(const std::string& app, const std::filesystem::path& script,
                                   const std::filesystem::path& folder,
                                   const std::vector<std::string>& options,
                                   const std::filesystem::path& seed) {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder);
    if (!seed.empty()) {
        std::error_code copied;
        std::filesystem::copy(seed, folder / "data", std::filesystem::copy_options::recursive,
                              copied);
        // A seed that fails to copy ends the run before a child exists, with `ok` still false.
        if (copied) return {};
    }
    const pid_t pid = Start(app, script, folder, options);
    Result result;
    if (pid < 0) return result;
    int status = 0;
    rusage usage{};
    // wait4 gives the usage of this one child, where getrusage would mix in children reaped
    // earlier.
    if (wait4(pid, &status, 0, &usage) != pid) return result;
    // A child that died of a signal has no exit code, so it counts as failed.
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    result.peakMiB = usage.ru_maxrss / 1024.0;  // kilobytes on Linux
    return result;
}

pid_t AppProcess::Start(const std::string& app, const std::filesystem::path& script,
                        const std::filesystem::path& folder,
                        const std::vector<std::string>& options) {
    std::vector<std::string> args = {app,
                                     "--headless",
                                     "--data-dir",
                                     (folder / "data").string(),
                                     "--cache-dir",
                                     (folder / "cache").string(),
                                     "--pictures-dir",
                                     (folder / "pictures").string()};
    for (auto& option : ScriptOptions(script)) args.push_back(option);
    for (const auto& option : options) args.push_back(option);
    args.push_back("--script");
    args.push_back(script.string());
    std::vector<char*> argv;
    // The pointers lead into the strings of `args`, so they are taken only after its last
    // push_back, which could move them.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string log = (folder / "run.log").string();
    // File actions run in the order they are added: the log becomes standard output first, then
    // standard error joins it.
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const std::string cwd = folder.string();
    posix_spawn_file_actions_addchdir_np(&actions, cwd.c_str());
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? pid : -1;
}

}  // namespace bench
