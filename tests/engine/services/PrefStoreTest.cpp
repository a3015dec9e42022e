/*
 * Runs PrefStore against real SQLite files to check typed values, staging and flushing, survival
 * of a killed process, and the handling of damaged, blocked, full or read-only storage. The usual
 * pattern writes through one store in an inner block, lets it close, and opens a second on the
 * same file so that the values have to come from disk. Cases that need a crash or fewer rights run
 * in a forked child and report through its wait status. Many checks search or count log lines, so
 * the log is cleared before the step whose messages matter.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <fstream>
#include <functional>
#include <random>
#include <set>

#include "engine/core/Log.h"
#include "engine/services/PrefStore.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

// Files in `folder` whose names start with `prefix`, without SQLite's side files (log and
// shared-memory index).
std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& folder,
                                                     std::string_view prefix) {
    // Directory order is unspecified, so the result is sorted and two listings can be compared
    // directly. An empty prefix matches every name. A log moved aside with a damaged file also
    // ends in "-wal" and is left out, so one damaged store counts as one entry.
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        std::string name = entry.path().filename().string();
        bool side = name.ends_with("-wal") || name.ends_with("-shm");
        if (name.starts_with(prefix) && !side) found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Reads in binary so the bytes can be compared exactly; a file that cannot be opened yields an
// empty string.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces the whole content or creates the file. The explicit length lets zero bytes through.
void WriteAll(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

class PrefStoreTest : public ::testing::Test {
  protected:
    // The log is shared by all tests in the process, so old lines would spoil the counts.
    void SetUp() override {
        Log::SetConsole(false);
        Log::Clear();
    }
    void TearDown() override { Log::SetConsole(true); }

    TempFolder folder;
    // Built from folder, so it must stay declared after it. Nothing exists at this path until a
    // test puts something there.
    std::filesystem::path file = folder.Path() / "prefs.sqlite3";
};

TEST_F(PrefStoreTest, ValuesKeepTheirTypeAcrossReopen) {
    struct Case {
        std::string key;
        PrefStore::Value value;
    };
    // The awkward values each guard one rule: "123" must stay text, the embedded zero needs the
    // explicit length 3 or the literal would end at "a", and the key with a quote would break a
    // statement that pasted it in unescaped. The empty key is an ordinary key.
    const std::vector<Case> cases = {
        {"Zero", 0},
        {"Negative", -1},
        {"Max", INT_MAX},
        {"Min", INT_MIN},
        {"EmptyText", std::string()},
        {"DigitsAsText", std::string("123")},
        {"Unicode", std::string("쿠키 Печенье \"quoted\"")},
        {"EmbeddedNul", std::string("a\0b", 3)},
        {"Key'); DROP TABLE prefs; --", std::string("still a key")},
        {"", std::string("empty key")},
    };
    {
        PrefStore store(file);
        ASSERT_TRUE(store.IsPersistent());
        for (const auto& c : cases) {
            if (const int* number = std::get_if<int>(&c.value))
                store.SetInt(c.key, *number);
            else
                store.SetString(c.key, std::get<std::string>(c.value));
        }
        ASSERT_TRUE(store.Flush());
    }
    PrefStore store(file);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        // Compares the variant, so the type has to match as well as the value.
        ASSERT_EQ(store.Get(c.key), std::optional(c.value));
        // A getter of the other type returns the caller's default and does not convert: GetInt on
        // the text "123" gives 77, not 123.
        if (std::holds_alternative<int>(c.value)) {
            EXPECT_EQ(store.GetString(c.key, "default"), "default");
        } else {
            EXPECT_EQ(store.GetInt(c.key, 77), 77);
            EXPECT_EQ(store.GetString(c.key), std::get<std::string>(c.value));
        }
    }
    EXPECT_EQ(store.Entries().size(), cases.size());
}

TEST_F(PrefStoreTest, StagedWritesAreVisibleBeforeFlushAndSavedAtClose) {
    {
        // Flush is not called in this block, so only the destructor can bring these values to the
        // file.
        PrefStore store(file);
        store.SetInt("Cookie", 300);
        store.SetString("Option", "{}");
        EXPECT_TRUE(store.HasStagedWrites());
        EXPECT_EQ(store.GetInt("Cookie"), 300);
        EXPECT_EQ(store.GetString("Option"), "{}");
        store.SetInt("Cookie", 250);
        EXPECT_EQ(store.GetInt("Cookie"), 250);
        // A key changing type replaces the value.
        store.SetString("Clover", "five");
        store.SetInt("Clover", 5);
        // The key now holds an integer, so the text getter falls back to its default; the old
        // "five" must not show through.
        EXPECT_EQ(store.GetString("Clover", "none"), "none");
    }
    PrefStore store(file);
    // Values loaded from the file do not count as staged.
    EXPECT_FALSE(store.HasStagedWrites());
    EXPECT_EQ(store.GetInt("Cookie"), 250);
    EXPECT_EQ(store.GetInt("Clover"), 5);
    EXPECT_EQ(store.GetString("Option"), "{}");
}

TEST_F(PrefStoreTest, CrashLosesOnlyWritesAfterTheLastFlush) {
    // The crash needs its own process: SIGKILL runs no destructor, and a normal close would save
    // the staged writes.
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        PrefStore store(file);
        store.SetInt("Flushed", 1);
        store.SetString("FlushedText", "kept");
        // Deleting a key that was never stored must not make the batch fail.
        store.DeleteKey("Never");
        bool flushed = store.Flush();
        // This second batch overwrites, adds and deletes, so each kind of staged change is checked
        // for leaking into the file.
        store.SetInt("Flushed", 2);
        store.SetInt("Unflushed", 3);
        store.DeleteKey("FlushedText");
        // _exit skips destructors and the copied test runner's exit handlers. Code 2 lets the
        // parent tell a failed flush from the intended kill.
        if (!flushed) _exit(2);
        kill(getpid(), SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exit " << WEXITSTATUS(status);
    PrefStore store(file);
    EXPECT_EQ(store.GetInt("Flushed"), 1);
    EXPECT_EQ(store.GetString("FlushedText"), "kept");
    EXPECT_FALSE(store.HasKey("Unflushed"));
    EXPECT_FALSE(Log::Contains("damaged"));
}

TEST_F(PrefStoreTest, HeldFlushesWaitForTheLastRelease) {
    pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        PrefStore store(file);
        // Holds nest. The depth goes 1, 2 and back to 1 at the release below, so both flush
        // requests are still waiting when the process dies.
        store.HoldFlushes();
        store.SetInt("Prize", 1);
        store.Flush();
        store.HoldFlushes();
        store.SetInt("Price", 2);
        store.Flush();
        store.ReleaseFlushes();
        // Killed inside the outer hold: neither write may reach the file.
        if (!store.HasStagedWrites()) _exit(2);
        kill(getpid(), SIGKILL);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exit " << WEXITSTATUS(status);
    {
        PrefStore store(file);
        EXPECT_FALSE(store.HasKey("Prize"));
        EXPECT_FALSE(store.HasKey("Price"));
        store.HoldFlushes();
        store.SetInt("Prize", 1);
        // Releasing the last hold flushes only if Flush was called during it. Here it was not, so
        // the call succeeds and the write stays staged.
        EXPECT_TRUE(store.ReleaseFlushes()) << "no flush was asked: nothing to do";
        EXPECT_TRUE(store.HasStagedWrites());
        store.HoldFlushes();
        // Only records the request; the release below carries it out, which the empty staging area
        // shows.
        store.Flush();
        EXPECT_TRUE(store.ReleaseFlushes());
        EXPECT_FALSE(store.HasStagedWrites());
    }
    EXPECT_EQ(PrefStore(file).GetInt("Prize"), 1);
}

TEST_F(PrefStoreTest, DeleteKeyAndDeleteAllAreStagedLikeWrites) {
    {
        PrefStore store(file);
        store.SetInt("A", 1);
        store.SetInt("B", 2);
        store.SetString("C", "three");
        ASSERT_TRUE(store.Flush());
        store.DeleteKey("A");
        EXPECT_FALSE(store.HasKey("A"));
        EXPECT_TRUE(store.HasKey("B"));
        ASSERT_TRUE(store.Flush());
    }
    {
        PrefStore store(file);
        EXPECT_FALSE(store.HasKey("A"));
        EXPECT_EQ(store.GetInt("B"), 2);
        // Hides the stored keys at once, before any flush. The order against later writes must be
        // kept: "D" is set afterwards and has to survive when the batch is applied.
        store.DeleteAll();
        EXPECT_FALSE(store.HasKey("B"));
        EXPECT_TRUE(store.Entries().empty());
        store.SetInt("D", 4);
        EXPECT_EQ(store.Entries().size(), 1u);
        ASSERT_TRUE(store.Flush());
    }
    PrefStore store(file);
    ASSERT_EQ(store.Entries().size(), 1u);
    EXPECT_EQ(store.GetInt("D"), 4);
}

TEST_F(PrefStoreTest, ToJsonListsIntegersAsNumbersAndTextExactly) {
    PrefStore store(file);
    store.SetInt("Cookie", 300);
    store.SetString("CompletedMissions", "[1,4,7]");
    store.SetString("Name", "12");
    ASSERT_TRUE(store.Flush());
    // Left unflushed so that ToJson has to merge staged values with those already in the file.
    store.SetInt("Staged", -5);
    EXPECT_EQ(store.ToJson(), nlohmann::json::parse(
                                  R"({"Cookie":300,"CompletedMissions":"[1,4,7]","Name":"12",
                                      "Staged":-5})"));
    // GetAsText accepts either type, unlike GetString, and a missing key gives nullopt, not empty
    // text.
    EXPECT_EQ(store.GetAsText("Cookie"), "300");
    EXPECT_EQ(store.GetAsText("Name"), "12");
    EXPECT_EQ(store.GetAsText("Missing"), std::nullopt);
}

TEST_F(PrefStoreTest, FailedFlushKeepsTheWritesStagedForTheNextFlush) {
    PrefStore store(file);
    store.SetInt("Cookie", 1);
    ASSERT_TRUE(store.Flush());
    // Another connection holds the write lock for longer than the store waits.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock straight away without changing any data, so the store's
    // own commit is blocked.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.SetInt("Cookie", 2);
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(store.HasStagedWrites());
    EXPECT_EQ(store.GetInt("Cookie"), 2);
    EXPECT_TRUE(Log::Contains("flush of"));
    // Frees the lock. The next Flush succeeds with no new SetInt, so the value 2 must come from
    // the batch kept after the failure.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(store.Flush());
    EXPECT_FALSE(store.HasStagedWrites());
    PrefStore reopened(file);
    EXPECT_EQ(reopened.GetInt("Cookie"), 2);
}

// Builds a store with enough data to span many pages, closed cleanly.
void WriteLargeStore(const std::filesystem::path& file) {
    // 400 values of 200 characters make at least 80,000 bytes, about 20 pages of 4096. The store
    // has to close before the caller damages the file: closing the last connection moves SQLite's
    // log into the main file, and otherwise the log could still supply good pages.
    PrefStore store(file);
    for (int i = 0; i < 400; ++i) store.SetString("Key" + std::to_string(i), std::string(200, 'x'));
    ASSERT_TRUE(store.Flush());
}

TEST_F(PrefStoreTest, DamagedFileIsRenamedAsideAndAFreshStoreStarts) {
    // Each damage function creates the bad file at the path it is given; the loop below then
    // treats them all alike.
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
    };
    const std::vector<Case> cases = {
        {"garbage bytes",
         [](const std::filesystem::path& f) {
             // A fixed seed gives the same bytes on every run.
             std::mt19937 random(7);
             std::string bytes(8192, '\0');
             for (auto& b : bytes) b = static_cast<char>(random());
             WriteAll(f, bytes);
         }},
        {"truncated to half",
         [](const std::filesystem::path& f) {
             WriteLargeStore(f);
             // The header survives but promises more pages than the file now has.
             std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2);
         }},
        {"truncated inside the header",
         [](const std::filesystem::path& f) {
             WriteLargeStore(f);
             // An SQLite header takes 100 bytes, so 60 leaves even that incomplete.
             std::filesystem::resize_file(f, 60);
         }},
        {"overwritten page",
         [](const std::filesystem::path& f) {
             WriteLargeStore(f);
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             // Offset 4096 * 3 + 100 is 12388, and 3000 bytes reach 15388, so with 4096-byte pages
             // the damage stays within the fourth page. The header is intact, so reading it alone
             // would not reveal the damage.
             io.seekp(4096 * 3 + 100);
             io.write(std::string(3000, '\x5a').data(), 3000);
         }},
        {"another kind of database",
         [](const std::filesystem::path& f) {
             sqlite3* db = nullptr;
             sqlite3_open(f.c_str(), &db);
             // A sound SQLite file whose prefs table has foreign columns; only a look at the
             // table's layout can reject it.
             sqlite3_exec(db, "CREATE TABLE prefs (a, b, c)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A folder for each case keeps the count of set-aside files at one.
        TempFolder caseFolder;
        auto caseFile = caseFolder.Path() / "prefs.sqlite3";
        c.damage(caseFile);
        // Taken before the store opens the file, to prove later that it was renamed without being
        // altered.
        std::string damagedBytes = ReadAll(caseFile);
        Log::Clear();
        {
            PrefStore store(caseFile);
            EXPECT_TRUE(store.IsPersistent());
            EXPECT_TRUE(store.Entries().empty());
            store.SetInt("Fresh", 1);
            EXPECT_TRUE(store.Flush());
        }
        EXPECT_TRUE(Log::Contains("is damaged"));
        auto aside = FilesStartingWith(caseFolder.Path(), "prefs.sqlite3.damaged-");
        ASSERT_EQ(aside.size(), 1u);
        // The time in the name cannot be known in advance, so only its length is compared.
        EXPECT_EQ(aside[0].filename().string().size(),
                  std::string("prefs.sqlite3.damaged-YYYYMMDD-HHMMSS").size());
        EXPECT_TRUE(ReadAll(aside[0]) == damagedBytes) << "the damaged file was changed";
        PrefStore reopened(caseFile);
        EXPECT_EQ(reopened.GetInt("Fresh"), 1);
    }
}

TEST_F(PrefStoreTest, RepeatedDamageNeverOverwritesAnEarlierCopy) {
    for (int i = 0; i < 3; ++i) {
        // Three rounds can fall within one second and so share a timestamp, yet each copy needs a
        // name of its own.
        WriteAll(file, "not a database, copy " + std::to_string(i) + std::string(600, '!'));
        PrefStore store(file);
        EXPECT_TRUE(store.IsPersistent());
    }
    auto aside = FilesStartingWith(folder.Path(), "prefs.sqlite3.damaged-");
    std::set<std::string> contents;
    // The first 28 characters take in the copy number, which is character 22. Three distinct texts
    // therefore mean that no copy replaced another.
    for (const auto& path : aside) contents.insert(ReadAll(path).substr(0, 28));
    EXPECT_EQ(contents.size(), 3u);
}

TEST_F(PrefStoreTest, LogOfADamagedFileTravelsWithIt) {
    WriteAll(file, std::string(4096, '\x42'));
    // A log left beside the new database would belong to the wrong file, so it has to move too,
    // keeping its "-wal" ending after the new name.
    WriteAll(file.string() + "-wal", "old log");
    {
        PrefStore store(file);
        store.SetInt("Fresh", 1);
    }
    auto aside = FilesStartingWith(folder.Path(), "prefs.sqlite3.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadAll(aside[0].string() + "-wal"), "old log");
    PrefStore store(file);
    EXPECT_EQ(store.GetInt("Fresh"), 1);
}

TEST_F(PrefStoreTest, FolderInThePlaceOfTheFileIsMovedAside) {
    // The subfolder makes the directory non-empty and shows that its content moves along with it.
    std::filesystem::create_directories(file / "inside");
    PrefStore store(file);
    EXPECT_TRUE(store.IsPersistent());
    auto aside = FilesStartingWith(folder.Path(), "prefs.sqlite3.damaged-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(aside[0] / "inside"));
}

TEST_F(PrefStoreTest, EmptyFileOrDroppedTableIsAFreshStoreNotDamageAndIsLogged) {
    // SQLite takes a zero-byte file as a valid empty database, so this has to be logged without
    // being set aside.
    WriteAll(file, "");
    {
        PrefStore store(file);
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_TRUE(FilesStartingWith(folder.Path(), "prefs.sqlite3.damaged-").empty());
        EXPECT_FALSE(Log::Contains("damaged"));
        EXPECT_EQ(Log::Count("prefs.sqlite3 is empty (0 bytes)"), 1);
        store.SetInt("Cookie", 5);
        ASSERT_TRUE(store.Flush());
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // Leaves a valid database that lacks the table. The saved values are gone, which the log must
    // mention once.
    ASSERT_EQ(sqlite3_exec(other, "DROP TABLE prefs", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    Log::Clear();
    PrefStore store(file);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_FALSE(store.HasKey("Cookie"));
    EXPECT_EQ(Log::Count("holds no preference table"), 1);
    Log::Clear();
    // No file exists at this path at all, unlike the zero-byte file above, so there is nothing to
    // report.
    PrefStore fresh(folder.Path() / "new.sqlite3");
    EXPECT_FALSE(Log::Contains("PrefStore")) << "a fresh install says nothing";
}

TEST_F(PrefStoreTest, AnythingButARegularFileInItsPlaceIsSetAsideUnread) {
    // A FIFO would hang the open, /dev/zero would never end; neither is read.
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* reason;
    } cases[] = {
        {"FIFO", [](const auto& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); }, "a FIFO"},
        {"link to /dev/zero",
         [](const auto& path) { std::filesystem::create_symlink("/dev/zero", path); }, "a device"},
        {"link to nothing",
         [](const auto& path) { std::filesystem::create_symlink(path.string() + ".gone", path); },
         "a link to nothing"},
        {"too large",
         [](const auto& path) {
             WriteAll(path, "x");
             // Extends the file to one byte past the limit without writing that much data.
             std::filesystem::resize_file(path, PrefStore::MaxFileBytes + 1);
         },
         "more than any store holds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Log::Clear();
        c.make(file);
        PrefStore store(file);
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(Log::Count(c.reason), 1);
        auto aside = FilesStartingWith(folder.Path(), "prefs.sqlite3.damaged-");
        ASSERT_EQ(aside.size(), 1u);
        // For a link this removes the link and not its target. It also returns the count of
        // set-aside files to zero for the next case.
        std::filesystem::remove(aside[0]);
        store.SetInt("Cookie", 1);
        EXPECT_TRUE(store.Flush());
        // The next case needs the path free, so the new database goes too, even though the store
        // still has it open. remove just returns false when a side file is absent.
        std::filesystem::remove(file);
        for (const char* side : {"-wal", "-shm"}) std::filesystem::remove(file.string() + side);
    }
}

TEST_F(PrefStoreTest, AStoreThatCannotOpenSaysWhyAndOpensOnRetry) {
    {
        PrefStore store(file);
        store.SetInt("Cookie", 70);
        ASSERT_TRUE(store.Flush());
    }
    // A side file SQLite cannot use: the store runs in memory, empty.
    const std::filesystem::path wal = file.string() + "-wal";
    // A directory under the log's name stops SQLite from opening the store while the main file
    // stays intact. The store above had to close first, since its own log would have occupied the
    // name.
    std::filesystem::create_directory(wal);
    PrefStore store(file);
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(store.LastFailure(), PrefStore::Failure::Unavailable);
    EXPECT_FALSE(store.HasKey("Cookie"));
    EXPECT_FALSE(store.Reopen()) << "still blocked";
    store.SetInt("Cookie", 300);
    EXPECT_FALSE(store.Flush());
    EXPECT_EQ(store.FailedFlushCount(), 1);
    std::filesystem::remove(wal);
    Log::Clear();
    // A successful reopen goes back to the file's content: 70 returns, the staged 300 is
    // discarded, and the log counts that one dropped key.
    ASSERT_TRUE(store.Reopen());
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.LastFailure(), PrefStore::Failure::None);
    EXPECT_EQ(store.GetInt("Cookie"), 70) << "what the file holds, not the stand-in's change";
    EXPECT_FALSE(store.HasStagedWrites());
    EXPECT_EQ(Log::Count("is open again; 1 change(s) made while it was not are dropped"), 1);
    EXPECT_FALSE(store.Reopen()) << "an open store is not opened twice";
    // After the reopen, writes reach the file again, as the second store confirms.
    store.SetInt("Cookie", 71);
    EXPECT_TRUE(store.Flush());
    EXPECT_EQ(PrefStore(file).GetInt("Cookie"), 71);
}

TEST_F(PrefStoreTest, AFlushThatFailsPartWayLeavesTheStoredRecordsWhole) {
    PrefStore store(file);
    const std::string old = R"({"slotId":1,"name":"Old"})";
    store.SetString("Character_1", old);
    store.SetInt("Cookie", 5);
    ASSERT_TRUE(store.Flush());
    // No file may grow from here on: the log cannot take the new record, as on a full disk.
    rlim_t largest = 0;
    // One limit covers every file the process writes, so it is set to the largest of the three
    // sizes. The store must still be open here, because file_size throws if a side file is
    // missing.
    for (const char* suffix : {"", "-wal", "-shm"})
        largest = std::max<rlim_t>(largest, std::filesystem::file_size(file.string() + suffix));
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ would end the test program at the first write past the limit; when it is
    // ignored, the write fails with an error instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // Only the soft limit is lowered, so it can be raised again without special rights.
    limited.rlim_cur = largest;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    store.SetString("Character_1", R"({"slotId":1,"name":")" + std::string(300000, 'n') + R"("})");
    store.SetInt("Cookie", 6);
    // Results are kept in variables and checked after the limit is lifted. An ASSERT that returned
    // early would leave the limit and the signal setting in force for later tests.
    const bool flushed = store.Flush();
    std::string seen;
    int cookie = 0;
    bool persistent = false;
    {
        // A second connection sees only committed data, so it shows what the failed batch left in
        // the file.
        PrefStore other(file);
        persistent = other.IsPersistent();
        seen = other.GetString("Character_1");
        cookie = other.GetInt("Cookie");
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(flushed);
    EXPECT_TRUE(store.HasStagedWrites()) << "kept for the next flush";
    EXPECT_TRUE(persistent);
    EXPECT_EQ(seen, old) << "the old record reads whole";
    EXPECT_EQ(cookie, 5) << "nothing of the failed batch is in the file";
    EXPECT_FALSE(Log::Contains("damaged"));
    // Nothing is set again before this call; it retries the batch that was kept.
    EXPECT_TRUE(store.Flush()) << "room again: the staged batch goes in";
}

TEST_F(PrefStoreTest, AFullDiskIsToldApartFromOtherFailures) {
    // An I/O code alone does not say why a write failed, so the system error decides:
    // SQLITE_IOERR_WRITE means DiskFull with ENOSPC but Unavailable with EIO. SQLITE_FULL needs no
    // system error.
    const struct {
        int code;
        int systemError;
        PrefStore::Failure failure;
    } cases[] = {
        {SQLITE_FULL, 0, PrefStore::Failure::DiskFull},
        {SQLITE_IOERR_WRITE, ENOSPC, PrefStore::Failure::DiskFull},
        {SQLITE_IOERR_FSYNC, EDQUOT, PrefStore::Failure::DiskFull},
        {SQLITE_IOERR_WRITE, EIO, PrefStore::Failure::Unavailable},
        {SQLITE_CANTOPEN, EISDIR, PrefStore::Failure::Unavailable},
        {SQLITE_BUSY, 0, PrefStore::Failure::Unavailable},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PrefStore::FailureOf(c.code, c.systemError), c.failure) << c.code;
}

TEST_F(PrefStoreTest, UnusableFolderKeepsValuesInMemoryAndFlushReportsFailure) {
    // A regular file where the parent folder should be means the folder can neither be created nor
    // entered.
    WriteAll(folder.Path() / "not-a-folder", "file");
    PrefStore store(folder.Path() / "not-a-folder" / "prefs.sqlite3");
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_TRUE(store.Flush());  // nothing staged, nothing lost
    store.SetInt("Cookie", 10);
    EXPECT_EQ(store.GetInt("Cookie"), 10);
    EXPECT_FALSE(store.Flush());
    // The second failure is repeated on purpose: both calls return false, but "not saved" may be
    // logged only once.
    EXPECT_FALSE(store.Flush());
    EXPECT_TRUE(store.HasStagedWrites());
    EXPECT_EQ(Log::Count("not saved"), 1);
}

// Runs `check` in a child process that may not write what its owner made read-only (a child of
// root takes the ids of "nobody"); true when every check held. Failures are printed by the child.
bool RunWithoutWriteRights(const std::function<bool()>& check) {
    // Test failures recorded in a child never reach the parent's runner, so check returns a bool
    // that travels back as the exit code. A failed fork, a signal or any code other than 0 gives
    // false.
    const pid_t child = fork();
    if (child == 0) {
        // Root ignores permission bits, so it has to give up its ids. The group goes first,
        // because after setuid the process may no longer change it.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        _exit(check() ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

TEST_F(PrefStoreTest, ReadOnlyStoreShowsItsValuesAndLogsOnceThatChangesAreNotKept) {
    struct Case {
        const char* name;
        bool folderReadOnly;
        bool fileReadOnly;
    };
    const Case cases[] = {
        {"read-only folder", true, false},
        {"read-only file", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path data = folder.Path() / c.name;
        const std::filesystem::path store = data / "prefs.sqlite3";
        std::filesystem::create_directories(data);
        {
            PrefStore writer(store);
            writer.SetInt("Cookie", 1234);
            writer.SetString("Option", R"({"sound":false})");
            ASSERT_TRUE(writer.Flush());
        }
        using std::filesystem::perms;
        // The child may run under other ids and needs to list and pass through the parent folder
        // to reach the data.
        std::filesystem::permissions(folder.Path(), perms::owner_all | perms::group_read |
                                                        perms::group_exec | perms::others_read |
                                                        perms::others_exec);
        // In the read-only folder case the files are open to everyone, which leaves the folder's
        // rights as the only obstacle; the other case is the reverse.
        for (const auto& entry : std::filesystem::directory_iterator(data))
            std::filesystem::permissions(
                entry.path(), c.fileReadOnly
                                  ? perms::owner_read | perms::group_read | perms::others_read
                                  : perms::all);
        std::filesystem::permissions(
            data, c.folderReadOnly ? perms::owner_read | perms::owner_exec | perms::others_read |
                                         perms::others_exec | perms::group_read | perms::group_exec
                                   : perms::all);
        // The empty prefix lists everything except side files, so a renamed or added file would
        // show up in the comparison afterwards.
        std::vector<std::filesystem::path> before = FilesStartingWith(data, "");

        EXPECT_TRUE(RunWithoutWriteRights([&] {
            PrefStore readOnly(store);
            bool ok = true;
            // Prints each failed check and remembers it in ok, so the remaining checks still run
            // and one failure decides the result.
            const auto expect = [&](bool held, const char* what) {
                if (!held) fprintf(stderr, "%s: %s\n", c.name, what);
                ok = ok && held;
            };
            expect(readOnly.IsReadOnly() && !readOnly.IsPersistent(), "opened read-only");
            expect(readOnly.GetInt("Cookie") == 1234, "the saved balance is shown");
            expect(readOnly.GetString("Option") == R"({"sound":false})", "the saved text");
            readOnly.SetInt("Cookie", 5);
            // The second Flush runs only if the first failed. Both must fail, while the count
            // below still allows a single log line.
            expect(!readOnly.Flush() && !readOnly.Flush(), "flushes report failure");
            expect(readOnly.GetInt("Cookie") == 5, "the change is kept in memory");
            expect(Log::Count("changes cannot be kept") == 1, "logged once");
            expect(!Log::Contains("damaged") && !Log::Contains("not saved"), "nothing else");
            return ok;
        }));
        EXPECT_EQ(FilesStartingWith(data, ""), before) << "nothing renamed or created";
        // Gives the folder its write rights back, so that the files in it can be removed when the
        // test ends.
        std::filesystem::permissions(data, perms::all);
        PrefStore reopened(store);
        EXPECT_EQ(reopened.GetInt("Cookie"), 1234) << "the file is as it was";
    }
}

}  // namespace
}  // namespace engine
