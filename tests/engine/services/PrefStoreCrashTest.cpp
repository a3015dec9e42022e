#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "engine/services/PrefStore.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

// A writer killed at random moments never loses a flushed batch, never shows half a batch,
// and leaves a file that opens without being treated as damaged.
TEST(PrefStoreCrashTest, KilledWriterKeepsEveryFlushedBatch) {
    Log::SetConsole(false);
    TempFolder folder;
    const auto file = folder.Path() / "prefs.sqlite3";
    std::mt19937 random(20261223);
    // Killed after 0 to 20 reported flushes plus up to 2 ms, so kills land during start-up,
    // writes and commits however fast the machine is.
    std::uniform_int_distribution<int> flushesBeforeKill(0, 20);
    std::uniform_int_distribution<int> delayUs(0, 2000);
    int reported = 0;
    for (int trial = 0; trial < 20; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        int fds[2];
        ASSERT_EQ(pipe2(fds, O_CLOEXEC), 0);
        pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            close(fds[0]);
            PrefStore store(file);
            for (int n = store.GetInt("seq") + 1;; ++n) {
                store.SetInt("seq", n);
                store.SetInt("ring" + std::to_string(n % 50), n);
                store.SetString("text", "batch " + std::to_string(n));
                if (!store.Flush() || write(fds[1], &n, sizeof n) != sizeof n) _exit(3);
            }
        }
        close(fds[1]);
        int n = 0;
        for (int wanted = flushesBeforeKill(random);
             wanted > 0 && read(fds[0], &n, sizeof n) == sizeof n; --wanted)
            reported = n;
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        while (read(fds[0], &n, sizeof n) == sizeof n) reported = n;
        close(fds[0]);

        Log::Clear();
        PrefStore store(file);
        ASSERT_TRUE(store.IsPersistent());
        EXPECT_FALSE(Log::Contains("damaged"));
        int seq = store.GetInt("seq");
        // The batch after the last report may have committed just before the kill.
        ASSERT_TRUE(seq == reported || seq == reported + 1) << seq << " vs " << reported;
        for (int i = std::max(1, seq - 49); i <= seq; ++i) {
            ASSERT_EQ(store.GetInt("ring" + std::to_string(i % 50)), i);
        }
        if (seq > 0) {
            EXPECT_EQ(store.GetString("text"), "batch " + std::to_string(seq));
        }
        reported = seq;
    }
    Log::SetConsole(true);
}

}  // namespace
}  // namespace engine
