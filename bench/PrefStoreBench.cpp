// One integer write plus flush through PrefStore, against the same upsert and commit made
// directly with SQLite on a database set up the same way (WAL, synchronous=FULL), alternated
// in one run. A further row shows what synchronous=NORMAL would save per commit.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "bench/support/BenchFolder.h"
#include "bench/support/Comparison.h"
#include "engine/core/Log.h"
#include "engine/services/PrefStore.h"

namespace {

// The store as the game uses it: a currency written and flushed.
struct StoreWriter {
    explicit StoreWriter(const std::filesystem::path& file) : store(file) {
        store.SetString("Option", R"({"push":true,"sound":true})");
        store.Flush();
    }
    // One write and flush; false when the flush failed.
    bool Write() {
        store.SetInt("Cookie", ++value);
        return store.Flush();
    }
    engine::PrefStore store;
    int value = 0;
};

// The bare SQLite form: a prepared upsert between prepared BEGIN and COMMIT statements.
struct BareWriter {
    BareWriter(const std::filesystem::path& file, const char* synchronous) {
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db, synchronous, nullptr, nullptr, nullptr);
        sqlite3_exec(
            db, "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID",
            nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db, "BEGIN IMMEDIATE", -1, &begin, nullptr);
        sqlite3_prepare_v2(db,
                           "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                           "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                           -1, &upsert, nullptr);
        sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
    }
    ~BareWriter() {
        sqlite3_finalize(begin);
        sqlite3_finalize(upsert);
        sqlite3_finalize(commit);
        sqlite3_close(db);
    }
    // One upsert and commit; false when the commit failed.
    bool Write() {
        sqlite3_step(begin);
        sqlite3_reset(begin);
        sqlite3_bind_text(upsert, 1, "Cookie", 6, SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, ++value);
        sqlite3_step(upsert);
        sqlite3_reset(upsert);
        const bool done = sqlite3_step(commit) == SQLITE_DONE;
        sqlite3_reset(commit);
        return done;
    }
    sqlite3* db = nullptr;
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* commit = nullptr;
    int value = 0;
};

void PrefStoreSetIntFlush(benchmark::State& state) {
    bench::BenchFolder folder;
    StoreWriter writer(folder.Path() / "prefs.sqlite3");
    for (auto _ : state)
        if (!writer.Write()) state.SkipWithError("flush failed");
}

void SqliteUpsertCommit(benchmark::State& state, const char* synchronous) {
    bench::BenchFolder folder;
    BareWriter writer(folder.Path() / "bare.sqlite3", synchronous);
    for (auto _ : state)
        if (!writer.Write()) state.SkipWithError("commit failed");
}

BENCHMARK(PrefStoreSetIntFlush);
BENCHMARK_CAPTURE(SqliteUpsertCommit, Full, "PRAGMA synchronous=FULL");
BENCHMARK_CAPTURE(SqliteUpsertCommit, Normal, "PRAGMA synchronous=NORMAL");

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsole(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    bench::BenchFolder folder;
    StoreWriter store(folder.Path() / "prefs.sqlite3");
    BareWriter bare(folder.Path() / "bare.sqlite3", "PRAGMA synchronous=FULL");
    bool written = true;
    std::printf(
        "\nPrefStoreBench: one currency write and flush, both on WAL with synchronous=FULL\n");
    bench::Comparison writes("PrefStore SetInt + Flush", "bare SQLite upsert + commit", 1.25);
    writes.Run(
        400, [&] { written = store.Write() && written; },
        [&] { written = bare.Write() && written; });
    if (!written) {
        std::printf("a write failed\n");
        return 1;
    }
    return writes.Report() ? 0 : 1;
}
