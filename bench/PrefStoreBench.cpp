// One integer write plus flush through PrefStore, against the same upsert and commit made
// directly with SQLite on a database set up the same way (WAL, synchronous=FULL). A third case
// shows what synchronous=NORMAL would save per commit.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/PrefStore.h"

namespace {

// A fresh folder under the temporary folder, removed at the end of the benchmark.
class BenchFolder {
  public:
    BenchFolder() {
        std::string pattern = std::filesystem::temp_directory_path() / "mimbrel-bench-XXXXXX";
        path = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~BenchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

void PrefStoreSetIntFlush(benchmark::State& state) {
    engine::Log::SetConsole(false);
    BenchFolder folder;
    engine::PrefStore store(folder.path / "prefs.sqlite3");
    store.SetString("Option", R"({"push":true,"sound":true})");
    store.Flush();
    int value = 0;
    for (auto _ : state) {
        store.SetInt("Cookie", ++value);
        if (!store.Flush()) state.SkipWithError("flush failed");
    }
}

// The bare SQLite form: a prepared upsert between prepared BEGIN and COMMIT statements.
void SqliteUpsertCommit(benchmark::State& state, const char* synchronous) {
    BenchFolder folder;
    sqlite3* db = nullptr;
    sqlite3_open((folder.path / "bare.sqlite3").c_str(), &db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    sqlite3_exec(db, synchronous, nullptr, nullptr, nullptr);
    sqlite3_exec(db,
                 "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID",
                 nullptr, nullptr, nullptr);
    sqlite3_stmt* begin = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* commit = nullptr;
    sqlite3_prepare_v2(db, "BEGIN IMMEDIATE", -1, &begin, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                       "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                       -1, &upsert, nullptr);
    sqlite3_prepare_v2(db, "COMMIT", -1, &commit, nullptr);
    int value = 0;
    for (auto _ : state) {
        sqlite3_step(begin);
        sqlite3_reset(begin);
        sqlite3_bind_text(upsert, 1, "Cookie", 6, SQLITE_STATIC);
        sqlite3_bind_int(upsert, 2, ++value);
        sqlite3_step(upsert);
        sqlite3_reset(upsert);
        if (sqlite3_step(commit) != SQLITE_DONE) state.SkipWithError("commit failed");
        sqlite3_reset(commit);
    }
    sqlite3_finalize(begin);
    sqlite3_finalize(upsert);
    sqlite3_finalize(commit);
    sqlite3_close(db);
}

}  // namespace

BENCHMARK(PrefStoreSetIntFlush);
BENCHMARK_CAPTURE(SqliteUpsertCommit, Full, "PRAGMA synchronous=FULL");
BENCHMARK_CAPTURE(SqliteUpsertCommit, Normal, "PRAGMA synchronous=NORMAL");

BENCHMARK_MAIN();
