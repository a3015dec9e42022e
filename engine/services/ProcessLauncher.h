#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Starts other programs without a shell: the program is looked up on PATH and every argument
// reaches it as one argv entry, so nothing in an argument is ever interpreted as a command.
class ProcessLauncher {
  public:
    // How a finished program ended and what it printed.
    struct Result {
        int exitCode = -1;
        std::string output;
    };

    // The full path of `program` found on PATH (or `program` itself when it holds a '/' and is
    // executable); empty when there is none.
    static std::filesystem::path FindProgram(std::string_view program);
    // Runs `argv` to completion with standard input and error on /dev/null and returns its exit
    // code and standard output (trailing newlines removed). `onStarted` gets the process id
    // while it runs, so an owner can end it early. Empty when the program cannot be started.
    static std::optional<Result> Run(const std::vector<std::string>& argv,
                                     const std::function<void(pid_t)>& onStarted = {});
    // Starts `argv` detached, without waiting for it (it leaves no zombie behind). False when
    // the program cannot be found or started.
    static bool Start(const std::vector<std::string>& argv);
};

}  // namespace engine
