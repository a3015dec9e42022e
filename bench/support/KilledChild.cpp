/*
 * Forks a child, counts the numbers it writes to a pipe, kills it and collects what was left in
 * the pipe.
 */
#include "bench/support/KilledChild.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>

namespace bench {

KilledChild::Outcome KilledChild::Run(const std::function<void(int)>& work, int wanted, int delayUs,
                                      int reported) {
    Outcome outcome;
    outcome.reported = reported;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        std::perror("pipe");
        return outcome;
    }
    const pid_t child = fork();
    if (child < 0) {
        std::perror("fork");
        close(fds[0]);
        close(fds[1]);
        return outcome;
    }
    if (child == 0) {
        close(fds[0]);
        work(fds[1]);
        // _exit skips the exit handlers and stdio buffers copied from the parent, should `work`
        // return.
        _exit(0);
    }
    // With the parent's write end closed, read reports the end of the pipe once the child is gone.
    close(fds[1]);
    outcome.started = true;
    int n = 0;
    for (; outcome.reports < wanted && read(fds[0], &n, sizeof n) == sizeof n; ++outcome.reports)
        outcome.reported = n;
    std::this_thread::sleep_for(std::chrono::microseconds(wanted > 0 ? delayUs : delayUs / 6));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Reports written between the last counted one and the kill are still buffered in the pipe.
    while (read(fds[0], &n, sizeof n) == sizeof n) {
        outcome.reported = n;
        ++outcome.reports;
    }
    close(fds[0]);
    outcome.killed = WIFSIGNALED(status);
    outcome.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 0;
    return outcome;
}

}  // namespace bench
