#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// The key-value preference store that keeps the user's state: integer and text values by key in
// an SQLite database. Writes are staged in memory and reach the file as one transaction on
// Flush() (and when the store closes), so a crash loses at most the writes since the last flush
// and never what was flushed. Reads see staged writes. A value keeps the type it was written
// with. A file that SQLite cannot open or that fails its integrity check is renamed aside as
// "<name>.damaged-YYYYMMDD-HHMMSS" and a fresh store is started. A store file that this process
// may not write (the file or its folder is read-only) is read as it is and never renamed: its
// values are shown, writes are kept in memory only, and that is logged once. Something other
// than a regular file in the store's place (a folder, a device, a FIFO) or a file larger than
// MaxFileBytes is set aside like a damaged file; an empty file and a database without the
// preference table are logged as such before a fresh store starts in them. A store that cannot
// be opened (a side file SQLite cannot use, a full disk) runs in memory until Reopen() succeeds.
// Safe to use from any thread.
class PrefStore {
  public:
    // A stored value: an integer or a text.
    using Value = std::variant<int, std::string>;

    // Largest store file opened: far beyond any real save.
    static constexpr unsigned long long MaxFileBytes = 1ull << 30;

    // Why the store could not be opened or its last flush failed.
    enum class Failure {
        // It is open and its last flush (if any) succeeded.
        None,
        // The disk (or the user's quota on it) is full.
        DiskFull,
        // Any other reason: the file or a side file cannot be opened, read or written.
        Unavailable
    };

    // One key with its value, as listed by Entries().
    struct Entry {
        std::string key;
        Value value;
    };

    // Opens (or creates) the store file. When the file cannot be used at all (for example its
    // folder is not writable) the store still answers reads and takes writes in memory, and
    // Flush() reports false.
    explicit PrefStore(std::filesystem::path file);
    // Flushes staged writes and closes the file.
    ~PrefStore();
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // The integer under `key`; `defaultValue` when the key is absent or holds text.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    // The text under `key`; `defaultValue` when the key is absent or holds an integer.
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    // The value under `key` with its type, if any.
    std::optional<Value> Get(std::string_view key) const;
    // The value as text for scripts: integers in decimal, texts exactly.
    std::optional<std::string> GetAsText(std::string_view key) const;
    // Stages an integer value.
    void SetInt(std::string_view key, int value);
    // Stages a text value.
    void SetString(std::string_view key, std::string_view value);
    // True when `key` holds a value (staged or stored).
    bool HasKey(std::string_view key) const;
    // Stages the removal of `key`.
    void DeleteKey(std::string_view key);
    // Stages the removal of every key.
    void DeleteAll();
    // Commits the staged writes as one transaction. Returns false (and keeps them staged, so a
    // later flush can retry) when the file cannot be written; the first failure is logged. While
    // flushes are held it only notes that one was asked for and returns true.
    bool Flush();
    // Holds every flush until the matching ReleaseFlushes(), so that the writes of one operation
    // reach the file together or not at all; holds nest.
    void HoldFlushes();
    // Ends one hold; the last one flushes when a flush was asked for meanwhile, and returns what
    // that flush returned (true when none was needed).
    bool ReleaseFlushes();
    // Every key and value, staged writes included, sorted by key.
    std::vector<Entry> Entries() const;
    // Every key and value as one JSON object: integers as numbers, texts as strings. Texts are
    // kept byte for byte, so serialise with json::error_handler_t::replace when a text may hold
    // bytes that are not UTF-8.
    nlohmann::json ToJson() const;
    // True while writes since the last successful flush are waiting.
    bool HasStagedWrites() const;
    // True when the store is backed by its file (false after it could not be opened, and for a
    // read-only file).
    bool IsPersistent() const;
    // True when the store was read from a file that cannot be written.
    bool IsReadOnly() const;
    // The failure an SQLite result code and the system's error number of the call stand for.
    static Failure FailureOf(int sqliteCode, int systemError);
    // Why the store is not open or its last flush failed; None when neither.
    Failure LastFailure() const;
    // Failed flushes since the store was made; a caller that sees it grow may try Reopen().
    int FailedFlushCount() const;
    // Tries again to open a store that could not be opened (not a read-only one). On success the
    // file's values replace what the store showed, and the writes staged while it was not open
    // are dropped (logged with their count): they were made on the empty stand-in and would
    // overwrite what the file holds. True when the store opened now.
    bool Reopen();
    // The store file.
    const std::filesystem::path& File() const { return file; }

  private:
    // A staged change: a new value, or none for a removal.
    using Change = std::optional<Value>;

    // Opens the file, moving a damaged one aside and starting afresh (lock held by callers of
    // every helper below).
    bool Open();
    // One attempt to open, check and load the file; false when it cannot be used.
    bool OpenConnection();
    // Reads every value of a file that cannot be written and closes it again; false when it
    // cannot be read either.
    bool ReadReadOnlyFile();
    // Prepares the statements of flushes.
    bool Prepare();
    // Reads every row into `stored`.
    bool LoadAll();
    // Finalises the statements and closes the connection.
    void CloseConnection();
    // Renames the file and its side files to "<name>.damaged-<time stamp>" and logs why.
    void RenameDamagedFile(std::string_view reason);
    // Flush() without the hold check.
    bool FlushLocked();
    // Writes the staged changes in one transaction.
    bool Commit();
    // Runs one SQL text, logging a failure.
    bool Exec(const char* sql);
    // Runs a prepared statement to its end and resets it.
    bool Step(sqlite3_stmt* statement);
    // The value `key` reads as, staged changes first.
    const Value* Find(std::string_view key) const;
    // Records a change for the next flush.
    void Stage(std::string_view key, Change change);

    std::filesystem::path file;
    mutable std::mutex mutex;
    sqlite3* db = nullptr;
    sqlite3_stmt* upsertStatement = nullptr;
    sqlite3_stmt* deleteStatement = nullptr;
    sqlite3_stmt* deleteAllStatement = nullptr;
    sqlite3_stmt* beginStatement = nullptr;
    sqlite3_stmt* commitStatement = nullptr;
    // What the file holds as of the last successful flush.
    std::map<std::string, Value, std::less<>> stored;
    // Changes since the last successful flush, applied over `stored` by reads.
    std::map<std::string, Change, std::less<>> staged;
    // Set by DeleteAll(): `stored` is hidden from reads and wiped by the next flush.
    bool clearStaged = false;
    // Set while flushes fail, so that a failing file is logged once, not at every flush.
    bool flushFailing = false;
    // Set when the values were read from a file that cannot be written.
    bool readOnly = false;
    // The reason of the last failure to open or flush.
    Failure failure = Failure::None;
    int failedFlushes = 0;
    // Records why the last SQLite call on `db` (or the one that returned `code`) failed.
    void NoteFailure(int code);
    // Holds open by HoldFlushes(), and whether a flush was asked for while one was open.
    int flushHolds = 0;
    bool heldFlushAsked = false;
};

}  // namespace engine
