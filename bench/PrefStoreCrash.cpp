// Crash trials for the preference store: a child process writes and flushes in a loop and
// reports every flushed sequence number through a pipe; it is killed with SIGKILL at a random
// moment, and the store is then reopened to check that every reported write is there, that no
// unflushed batch leaked in, and that the file opens without being treated as damaged.
// The moment is "after a random number of reported flushes (0 to --max-flushes), plus a random
// delay up to --max-delay-us", so kills land during start-up, writes, commits and checkpoints
// however fast the machine is. One trial in eight runs on a store that cannot open (a folder in
// the place of its log): the writer's flushes all fail, it reports none, and once the folder is
// gone the store must hold exactly what was flushed before.
//
//   PrefStoreCrash [--trials N] [--seed S] [--max-flushes F] [--max-delay-us U]
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>

#include "bench/support/Comparison.h"
#include "bench/support/KilledChild.h"
#include "engine/core/Log.h"
#include "engine/services/PrefStore.h"

namespace {

// Keys of one batch; every batch touches all of them so a partial commit would show.
constexpr int RingSize = 500;

std::string RingKey(int n) {
    return "k" + std::to_string(n % RingSize);
}
std::string TextKey(int n) {
    return "t" + std::to_string(n % 7);
}
std::string TextValue(int n) {
    return "text-" + std::to_string(n) + std::string(n % 97, '.');
}

// The child: batches of writes, one flush per batch, each flushed number reported.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& file, int reportFd) {
    engine::Log::SetConsole(false);
    engine::PrefStore store(file);
    const bool blocked = !store.IsPersistent();
    int n = store.GetInt("seq");
    for (;;) {
        ++n;
        store.SetInt("seq", n);
        store.SetInt(RingKey(n), n);
        store.SetString(TextKey(n), TextValue(n));
        if (n % 11 == 0) store.DeleteKey("odd");
        if (n % 11 == 5) store.SetInt("odd", n);
        if (!store.Flush()) {
            if (blocked) continue;
            _exit(3);
        }
        if (write(reportFd, &n, sizeof n) != sizeof n) _exit(4);
    }
}

// Checks the reopened store against the last reported number; returns a fault or "".
std::string Verify(const std::filesystem::path& file, int reported) {
    engine::Log::Clear();
    engine::PrefStore store(file);
    if (!store.IsPersistent()) return "store did not open";
    if (engine::Log::Contains("damaged")) return "store was treated as damaged";
    int seq = store.GetInt("seq");
    if (seq != reported && seq != reported + 1)
        return "seq " + std::to_string(seq) + " after reported " + std::to_string(reported);
    for (int i = std::max(1, seq - RingSize + 1); i <= seq; ++i)
        if (store.GetInt(RingKey(i), -1) != i)
            return "ring key of " + std::to_string(i) + " holds " +
                   std::to_string(store.GetInt(RingKey(i), -1));
    for (int i = std::max(1, seq - 6); i <= seq; ++i)
        if (store.GetString(TextKey(i)) != TextValue(i)) return "text of " + std::to_string(i);
    int lastOdd = seq - ((seq % 11) + 11 - 5) % 11;  // latest n <= seq with n % 11 == 5
    bool oddExpected = seq % 11 >= 5 && lastOdd >= 1;
    if (store.HasKey("odd") != oddExpected || (oddExpected && store.GetInt("odd") != lastOdd))
        return "delete and set of \"odd\" out of step at " + std::to_string(seq);
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    int trials = 200;
    unsigned seed = std::random_device{}();
    int maxFlushes = 40;
    int maxDelayUs = 3000;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--trials")) trials = std::atoi(argv[i + 1]);
        if (!std::strcmp(argv[i], "--seed")) seed = static_cast<unsigned>(std::atoll(argv[i + 1]));
        if (!std::strcmp(argv[i], "--max-flushes")) maxFlushes = std::atoi(argv[i + 1]);
        if (!std::strcmp(argv[i], "--max-delay-us")) maxDelayUs = std::atoi(argv[i + 1]);
    }
    engine::Log::SetConsole(false);
    std::string pattern = std::filesystem::temp_directory_path() / "mimbrel-crash-XXXXXX";
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 2;
    }
    const std::filesystem::path folder = pattern;
    const std::filesystem::path file = folder / "prefs.sqlite3";
    std::mt19937 random(seed);
    // One trial in five or so is killed before its first flush (while opening the store).
    std::uniform_int_distribution<int> flushesBeforeKill(-maxFlushes / 4, std::max(0, maxFlushes));
    std::uniform_int_distribution<int> delay(0, std::max(0, maxDelayUs));

    int reported = 0;
    int failures = 0;
    long totalFlushes = 0;
    int emptyTrials = 0;
    auto start = std::chrono::steady_clock::now();
    int blockedTrials = 0;
    for (int trial = 1; trial <= trials; ++trial) {
        // The last trial's clean close folded the log into the file, so no flushed write lies in
        // the log that the folder takes the place of.
        const bool blocked = trial % 8 == 0;
        const std::filesystem::path wal = file.string() + "-wal";
        if (blocked) {
            std::error_code error;
            if (std::filesystem::exists(wal, error) ||
                !std::filesystem::create_directory(wal, error)) {
                std::printf("trial %d: cannot block the store's log\n", trial);
                return 2;
            }
            ++blockedTrials;
        }
        const int wanted = blocked ? 0 : flushesBeforeKill(random);
        const bench::KilledChild::Outcome outcome =
            bench::KilledChild::Run([&](int reportFd) { WriteUntilKilled(file, reportFd); }, wanted,
                                    delay(random), reported);
        if (!outcome.started) return 2;
        reported = outcome.reported;
        const int flushes = outcome.reports;
        if (blocked) {
            std::error_code error;
            std::filesystem::remove(wal, error);
        }
        totalFlushes += flushes;
        if (flushes == 0 && !blocked) ++emptyTrials;
        std::string fault = outcome.killed
                                ? Verify(file, reported)
                                : "writer exited with " + std::to_string(outcome.exitStatus);
        if (!fault.empty()) {
            ++failures;
            std::printf("trial %d: FAILED: %s\n", trial, fault.c_str());
        }
        // A later trial starts from what the store really holds.
        engine::PrefStore store(file);
        reported = store.GetInt("seq");
    }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::printf(
        "PrefStoreCrash: seed %u, %d trials, %ld flushes reported (%d trials killed before the "
        "first flush, %d after it, %d on a store that could not open), last sequence %d, %.1f s\n",
        seed, trials, totalFlushes, emptyTrials, trials - emptyTrials - blockedTrials,
        blockedTrials, reported, seconds);
    std::printf("%d passed, %d failed\n", trials - failures, failures);
    // Every trial must keep every reported write: the share of failed trials has to be 0.
    const double failedShare = trials > 0 ? static_cast<double>(failures) / trials : 1;
    std::printf("failed trials: %s\n", bench::Comparison::VerdictLine(failedShare, 0).c_str());
    return failures == 0 && trials > 0 ? 0 : 1;
}
