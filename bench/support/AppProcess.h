#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace bench {

// Runs the app as a child process, headless, on an automation script in a fresh folder (its
// data, cache and pictures folders below it and its working folder), as the benchmarks that
// measure the whole process need it.
class AppProcess {
  public:
    // What one run gave.
    struct Result {
        // True when the child ran and its script held.
        bool ok = false;
        // The child's peak resident memory in MiB, as the kernel reports it when it ends.
        double peakMiB = 0;
    };

    // Runs `app` on `script` in `folder` (emptied first, its data folder then a copy of `seed`
    // when one is given) with the script's own first-line options ("#! --platform android") and
    // `options` after them; the child's output goes to `folder`/run.log.
    static Result Run(const std::string& app, const std::filesystem::path& script,
                      const std::filesystem::path& folder, const std::vector<std::string>& options,
                      const std::filesystem::path& seed = {});
    // Starts `app` on `script` in `folder` as Run does, without emptying the folder or waiting;
    // the child's process id, or -1 when it could not start.
    static pid_t Start(const std::string& app, const std::filesystem::path& script,
                       const std::filesystem::path& folder,
                       const std::vector<std::string>& options);
};

}  // namespace bench
