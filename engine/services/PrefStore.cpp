/*
 * Preferences live in two maps: `stored` mirrors the file as of the last commit, and `staged`
 * holds later changes, with `clearStaged` marking that all of `stored` is to go. Lookups lay the
 * changes over `stored`; Commit writes them to SQLite and only then folds them in. Open settles
 * what is at the path before OpenConnection checks and loads the database, and a null `db` tells
 * the rest of the code that nothing can be written. The private helpers expect the mutex to be
 * held and it is not recursive, so none may call a public method that locks it.
 */
#include "engine/services/PrefStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <ctime>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {

// Files SQLite keeps beside the database; they travel with it when it is renamed aside.
constexpr const char* SideFileSuffixes[] = {"-wal", "-shm", "-journal"};

// The local time as YYYYMMDD-HHMMSS for names of renamed files.
std::string TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    // localtime_r fills the caller's own struct, so other threads converting times do not disturb
    // it.
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// True when this process may write `path` (checked with its effective ids, so a read-only
// file system counts as well as permissions).
bool MayWrite(const std::filesystem::path& path) {
    return faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

// The "file:" URI of `path` for SQLite, with the characters that URIs reserve escaped.
std::string FileUri(const std::filesystem::path& path) {
    std::string uri = "file:";
    for (char c : path.string()) {
        // An unescaped '?' would start the query part and cut the path short. For '?' (0x3F) the
        // high half gives 3 and the low half 15, so "a?b" becomes "file:a%3Fb".
        if (c == '%' || c == '?' || c == '#') {
            constexpr const char* digits = "0123456789ABCDEF";
            uri += '%';
            uri += digits[static_cast<unsigned char>(c) >> 4];
            uri += digits[static_cast<unsigned char>(c) & 15];
        } else {
            uri += c;
        }
    }
    return uri;
}

// Describes what is at `path` when it is not a regular file; empty for a regular file or none.
std::string NotRegularReason(const std::filesystem::path& path) {
    struct stat status {};
    // stat follows links, so a link to a regular file counts as regular. When it fails with ENOENT
    // while lstat finds something, the link itself exists but its target does not. Other failures
    // give an empty reason and are left for the open to report.
    if (::stat(path.c_str(), &status) != 0) {
        struct stat link {};
        return errno == ENOENT && ::lstat(path.c_str(), &link) == 0 ? "a link to nothing" : "";
    }
    if (S_ISREG(status.st_mode)) {
        // The limit itself still passes: 1073741824 bytes are accepted, and one byte more is
        // refused.
        if (static_cast<unsigned long long>(status.st_size) > PrefStore::MaxFileBytes)
            return std::to_string(status.st_size) + " bytes, more than any store holds";
        return "";
    }
    if (S_ISDIR(status.st_mode)) return "a folder, not a file";
    if (S_ISFIFO(status.st_mode)) return "a FIFO, not a file";
    return "a device or socket, not a file";
}

// True for result codes that say the file is not a usable database.
bool IsDamageCode(int code) {
    // Extended result codes keep the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779,
    // and 779 & 0xff is 11, SQLITE_CORRUPT.
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

}  // namespace

PrefStore::PrefStore(std::filesystem::path file) : file(std::move(file)) {
    std::lock_guard lock(mutex);
    Open();
}

PrefStore::~PrefStore() {
    std::lock_guard lock(mutex);
    // Without a connection there is nowhere to write, so changes staged in a memory-only store end
    // with the object. Commit must come before CloseConnection, which finalises the statements it
    // uses.
    if (db && (clearStaged || !staged.empty())) Commit();
    CloseConnection();
}

bool PrefStore::Open() {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    if (error) {
        Log::ErrorF("PrefStore: cannot create folder {}: {}; preferences are kept in memory only",
                    file.parent_path().string(), error.message());
        return false;
    }
    if (std::string reason = NotRegularReason(file); !reason.empty()) {
        // Nothing is read from it: a FIFO would wait for ever, a device never ends.
        RenameDamagedFile(reason);
        // symlink_status looks at the link itself, so a link to nothing that could not be renamed
        // still counts as being in the way; plain exists() would follow it and report nothing
        // there.
        if (std::filesystem::exists(std::filesystem::symlink_status(file, error))) {
            failure = Failure::Unavailable;
            Log::ErrorF("PrefStore: cannot open {}; preferences are kept in memory only",
                        file.string());
            return false;
        }
    }
    // Write access to the folder matters as much as to the file, since SQLite creates its log
    // beside the database and renaming a file changes the folder.
    if (std::filesystem::exists(file, error) &&
        (!MayWrite(file) || !MayWrite(file.parent_path().empty() ? "." : file.parent_path()))) {
        // Nothing may be renamed or created here: show what the file holds and keep changes in
        // memory.
        if (ReadReadOnlyFile()) {
            readOnly = true;
            // Setting this now keeps FlushLocked from logging that the file is not open when
            // changes are later flushed; the warning below already says so.
            flushFailing = true;
            Log::WarningF(
                "PrefStore: {} is read-only; its values are shown, but changes cannot be "
                "kept",
                file.string());
            return true;
        }
        Log::ErrorF("PrefStore: cannot read the read-only {}; preferences are kept in memory only",
                    file.string());
        failure = Failure::Unavailable;
        return false;
    }
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (OpenConnection()) {
            failure = Failure::None;
            return true;
        }
        // A damaged file has been renamed aside when the first attempt gives up, and the second
        // starts a fresh one; a file still in place (locked, or on a read-only disk) is left as
        // it is and the store runs in memory only.
        if (std::filesystem::exists(file, error)) break;
    }
    CloseConnection();
    // Not every way to fail notes a reason: a bad integrity verdict, for example, only renames the
    // file. Such cases count as Unavailable.
    if (failure == Failure::None) failure = Failure::Unavailable;
    Log::ErrorF("PrefStore: cannot open {}{}; preferences are kept in memory only", file.string(),
                failure == Failure::DiskFull ? " (the disk is full)" : "");
    return false;
}

PrefStore::Failure PrefStore::FailureOf(int sqliteCode, int systemError) {
    // A full disk can also surface as a general I/O error, so the system error is consulted too:
    // SQLITE_IOERR_WRITE (778, primary code 10) together with ENOSPC gives DiskFull.
    const bool full =
        (sqliteCode & 0xff) == SQLITE_FULL || systemError == ENOSPC || systemError == EDQUOT;
    return full ? Failure::DiskFull : Failure::Unavailable;
}

// Callers that only know that a call failed pass SQLITE_OK, and the code is then taken from the
// connection. This has to run before the connection is closed or used again, because later calls
// replace its error.
void PrefStore::NoteFailure(int code) {
    const int system = db ? sqlite3_system_errno(db) : 0;
    failure = FailureOf(code == SQLITE_OK && db ? sqlite3_extended_errcode(db) : code, system);
}

bool PrefStore::OpenConnection() {
    std::error_code error;
    // A file that is there before the open and has no preference table is logged: it is not a
    // fresh install.
    const bool existed = std::filesystem::exists(file, error);
    const auto bytes = existed ? std::filesystem::file_size(file, error) : 0;
    // NOMUTEX turns off SQLite's own locking of the connection, so each use of `db` and its
    // statements relies on the store's mutex.
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    int code = sqlite3_open_v2(file.c_str(), &db, flags, nullptr);
    if (code != SQLITE_OK) {
        // A failed open usually still leaves a handle that carries the error, so the reason and
        // the message are copied out before CloseConnection releases it.
        NoteFailure(code);
        std::string message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        CloseConnection();
        if (IsDamageCode(code) ||
            ((code & 0xff) == SQLITE_CANTOPEN && std::filesystem::exists(file, error))) {
            RenameDamagedFile(message);
        }
        return false;
    }
    // When another process holds a lock, SQLite retries for up to 2000 ms before it reports the
    // database as busy.
    sqlite3_busy_timeout(db, 2000);
    sqlite3_extended_result_codes(db, 1);
    // Until the file has passed the checks, closing must not fold the log into it (nor delete
    // the log), so that a damaged file and its log are renamed aside as they were.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // The integrity check is the first read of the file, so it also meets a file that is not a
    // database at all.
    std::string verdict;
    sqlite3_stmt* check = nullptr;
    code = sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
    // The result of the prepare starts the loop, so a failed prepare skips it and is handled below
    // with failed steps. A healthy file yields the single row "ok"; otherwise each row names a
    // problem and they are joined with "; ".
    while (code == SQLITE_OK || code == SQLITE_ROW) {
        code = sqlite3_step(check);
        if (code == SQLITE_ROW) {
            if (!verdict.empty()) verdict += "; ";
            auto text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
            verdict += text ? text : "";
        }
    }
    sqlite3_finalize(check);
    if (code != SQLITE_DONE) {
        NoteFailure(code);
        std::string message = sqlite3_errmsg(db);
        CloseConnection();
        // Only damage codes lead to a rename. After another error, such as a lock held too long,
        // the file stays in place, which makes Open stop instead of trying a second time.
        if (IsDamageCode(code))
            RenameDamagedFile(message);
        else
            Log::ErrorF("PrefStore: cannot read {}: {}", file.string(), message);
        return false;
    }
    if (verdict != "ok") {
        CloseConnection();
        RenameDamagedFile(verdict);
        return false;
    }

    // An existing store is read (and its shape checked) before anything is written to the file,
    // so a file that turns out not to be a store of this kind is renamed aside untouched.
    sqlite3_stmt* lookup = nullptr;
    bool tableExists = false;
    if (sqlite3_prepare_v2(db,
                           "SELECT 1 FROM sqlite_schema WHERE type = 'table' AND name = 'prefs'",
                           -1, &lookup, nullptr) == SQLITE_OK)
        tableExists = sqlite3_step(lookup) == SQLITE_ROW;
    sqlite3_finalize(lookup);
    if (existed && !tableExists) {
        // SQLite treats a zero-byte file as a valid empty database, so it passes the integrity
        // check and gets this far.
        if (bytes == 0)
            Log::WarningF("PrefStore: {} is empty (0 bytes); a fresh store starts in it",
                          file.string());
        else
            Log::WarningF(
                "PrefStore: {} holds no preference table (it was dropped or never made); a "
                "fresh one starts in it",
                file.string());
    }
    // Prepare is part of the shape check: ON CONFLICT (key) compiles only when `key` is unique in
    // the table. `stored` is cleared on failure because LoadAll may have added rows before it met
    // the error.
    if (tableExists && (!LoadAll() || !Prepare())) {
        std::string message = sqlite3_errmsg(db);
        stored.clear();
        CloseConnection();
        RenameDamagedFile(message);
        return false;
    }

    // The file has passed its checks, so a close may fold the log into it again.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    // WAL keeps readers and the single writer apart and makes a commit one append to the log;
    // synchronous=FULL syncs the log on every commit, so a flushed write survives power loss as
    // well as a killed process. Flushes follow user actions, so the sync cost is paid rarely.
    sqlite3_stmt* mode = nullptr;
    std::string journal;
    if (sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &mode, nullptr) == SQLITE_OK &&
        sqlite3_step(mode) == SQLITE_ROW) {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(mode, 0));
        journal = text ? text : "";
    }
    sqlite3_finalize(mode);
    if (journal != "wal")
        Log::WarningF("PrefStore: {} runs in journal mode \"{}\" instead of WAL", file.string(),
                      journal);
    if (!Exec("PRAGMA synchronous=FULL")) {
        NoteFailure(SQLITE_OK);
        CloseConnection();
        return false;
    }
    // In a new store the statements can be prepared only after the table exists. The `value`
    // column has no declared type, so SQLite converts nothing: the text "7" comes back as text and
    // the number 7 as an integer.
    if (!tableExists &&
        (!Exec(
             "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID") ||
         !Prepare())) {
        NoteFailure(SQLITE_OK);
        stored.clear();
        CloseConnection();
        return false;
    }
    return true;
}

bool PrefStore::ReadReadOnlyFile() {
    // A log left beside the file by a run that ended without closing is read with it when SQLite
    // can; without one (or where SQLite cannot keep its shared-memory file here) the file is read
    // as an unchanging database.
    for (const char* suffix : {"", "?immutable=1"}) {
        std::string uri = FileUri(file) + suffix;
        int code =
            sqlite3_open_v2(uri.c_str(), &db,
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
        bool ok = code == SQLITE_OK && LoadAll();
        // Rows read before a failure are dropped, so that the second attempt starts from an empty
        // map.
        if (!ok) stored.clear();
        // The connection is closed even after a successful read. `db` is therefore null for a
        // read-only store, and flushes take the branch for a store that is not open.
        CloseConnection();
        if (ok) return true;
    }
    return false;
}

bool PrefStore::Prepare() {
    const auto prepare = [this](const char* sql, sqlite3_stmt** statement) {
        // The persistent flag tells SQLite that these statements will be kept and reused for a
        // long time. If one fails to compile, those made before it are finalised by
        // CloseConnection.
        return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr) ==
               SQLITE_OK;
    };
    return prepare(
               "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
               "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
               &upsertStatement) &&
           prepare("DELETE FROM prefs WHERE key = ?1", &deleteStatement) &&
           prepare("DELETE FROM prefs", &deleteAllStatement) &&
           prepare("BEGIN IMMEDIATE", &beginStatement) && prepare("COMMIT", &commitStatement);
}

bool PrefStore::LoadAll() {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &select, nullptr) != SQLITE_OK)
        return false;
    int code;
    while ((code = sqlite3_step(select)) == SQLITE_ROW) {
        auto keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        // The text is fetched before its length, since sqlite3_column_bytes reports the size of
        // the converted form. Passing the length keeps zero bytes inside a key or text.
        std::string key(keyText ? keyText : "", sqlite3_column_bytes(select, 0));
        switch (sqlite3_column_type(select, 1)) {
            case SQLITE_INTEGER: {
                sqlite3_int64 number = sqlite3_column_int64(select, 1);
                // SQLite integers have 64 bits, so 2147483648 does not fit a 32-bit int. A skipped
                // row reads as absent but stays in the file until its key is written or deleted,
                // or everything is cleared.
                if (number < INT_MIN || number > INT_MAX) {
                    Log::WarningF("PrefStore: value of \"{}\" is out of integer range; skipped",
                                  key);
                    break;
                }
                stored[key] = static_cast<int>(number);
                break;
            }
            case SQLITE_TEXT: {
                auto text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
                stored[key] = std::string(text ? text : "", sqlite3_column_bytes(select, 1));
                break;
            }
            default:
                Log::WarningF("PrefStore: value of \"{}\" is neither integer nor text; skipped",
                              key);
        }
    }
    sqlite3_finalize(select);
    // A loop that ended on an error returns false although `stored` may already hold some rows;
    // the callers clear it.
    return code == SQLITE_DONE;
}

void PrefStore::CloseConnection() {
    // Finalising a null statement does nothing, so this also works after a partly failed Prepare.
    // Statements go before the connection, which sqlite3_close_v2 would otherwise keep alive until
    // the last one is finalised. Resetting the pointers makes a second call harmless.
    sqlite3_finalize(upsertStatement);
    sqlite3_finalize(deleteStatement);
    sqlite3_finalize(deleteAllStatement);
    sqlite3_finalize(beginStatement);
    sqlite3_finalize(commitStatement);
    upsertStatement = deleteStatement = deleteAllStatement = nullptr;
    beginStatement = commitStatement = nullptr;
    if (db) sqlite3_close_v2(db);
    db = nullptr;
}

// The connection must be closed before this is called, so that SQLite does not go on using files
// that have been moved.
void PrefStore::RenameDamagedFile(std::string_view reason) {
    std::string base = file.string() + ".damaged-" + TimeStamp();
    std::filesystem::path target = base;
    std::error_code error;
    // Two renames within the same second would get the same name, and a rename replaces an
    // existing file, so "-2", "-3" and so on are tried until a name is free.
    for (int n = 2; std::filesystem::exists(target, error); ++n)
        target = base + "-" + std::to_string(n);
    std::filesystem::rename(file, target, error);
    if (error) {
        Log::ErrorF("PrefStore: {} is damaged ({}) and cannot be renamed aside: {}", file.string(),
                    reason, error.message());
        return;
    }
    // The side files follow only after the main file has moved, and their suffix goes after the
    // new name, because SQLite looks for the log under the database's full name plus "-wal".
    for (const char* suffix : SideFileSuffixes) {
        std::filesystem::path side = file.string() + suffix;
        if (std::filesystem::exists(side, error))
            std::filesystem::rename(side, target.string() + suffix, error);
    }
    Log::ErrorF("PrefStore: {} is damaged ({}); renamed to {} and starting a fresh store",
                file.string(), reason, target.filename().string());
}

bool PrefStore::Exec(const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    Log::ErrorF("PrefStore: \"{}\" failed on {}: {}", sql, file.string(),
                message ? message : sqlite3_errmsg(db));
    // SQLite allocates the message, so it has to be freed here; freeing null is allowed.
    sqlite3_free(message);
    return false;
}

bool PrefStore::Step(sqlite3_stmt* statement) {
    // The outcome is taken before the reset, which makes the statement ready for its next use. A
    // statement that returns a row counts as failed, since none of those run here should.
    bool done = sqlite3_step(statement) == SQLITE_DONE;
    sqlite3_reset(statement);
    return done;
}

bool PrefStore::Commit() {
    // The order matters: the wipe from DeleteAll comes first, then the changes staged after it.
    // The first failure turns `ok` false, which skips the remaining steps.
    bool ok = Step(beginStatement);
    if (ok && clearStaged) ok = Step(deleteAllStatement);
    for (auto it = staged.begin(); ok && it != staged.end(); ++it) {
        const auto& [key, change] = *it;
        sqlite3_stmt* statement = change ? upsertStatement : deleteStatement;
        // SQLITE_STATIC makes SQLite use the bytes in `staged` without copying them, so they must
        // stay unchanged until the statement has run; the bindings are cleared right after that.
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (change) {
            if (const int* number = std::get_if<int>(&*change))
                sqlite3_bind_int(statement, 2, *number);
            else {
                const auto& text = std::get<std::string>(*change);
                sqlite3_bind_text(statement, 2, text.data(), static_cast<int>(text.size()),
                                  SQLITE_STATIC);
            }
        }
        ok = Step(statement);
        sqlite3_clear_bindings(statement);
    }
    if (ok) ok = Step(commitStatement);
    if (!ok) {
        // The reason and the message are read before the rollback, whose own result would replace
        // them.
        NoteFailure(SQLITE_OK);
        if (!flushFailing)
            Log::ErrorF("PrefStore: flush of {} failed: {}{}", file.string(), sqlite3_errmsg(db),
                        failure == Failure::DiskFull ? " (the disk is full)" : "");
        // Autocommit is off only inside a transaction. It is on when BEGIN failed or SQLite has
        // already rolled back by itself, and a ROLLBACK would then be an error.
        if (!sqlite3_get_autocommit(db)) Exec("ROLLBACK");
        return false;
    }
    // Memory follows only after COMMIT has succeeded, in the same order as the transaction: after
    // DeleteAll and SetInt("a", 1), `stored` holds just a = 1. On failure both maps are untouched,
    // so the flush can be repeated.
    if (clearStaged) stored.clear();
    for (auto& [key, change] : staged) {
        if (change)
            stored.insert_or_assign(key, std::move(*change));
        else
            stored.erase(key);
    }
    staged.clear();
    clearStaged = false;
    failure = Failure::None;
    return true;
}

const PrefStore::Value* PrefStore::Find(std::string_view key) const {
    // A staged removal is an entry without a value and must end the search here, or the old stored
    // value would show through. The returned pointer leads into one of the maps, so callers copy
    // the value while they hold the lock.
    if (auto it = staged.find(key); it != staged.end()) return it->second ? &*it->second : nullptr;
    if (clearStaged) return nullptr;
    auto it = stored.find(key);
    return it != stored.end() ? &it->second : nullptr;
}

void PrefStore::Stage(std::string_view key, Change change) {
    // The latest change to a key replaces the earlier one, so a flush writes each key once.
    if (auto it = staged.find(key); it != staged.end())
        it->second = std::move(change);
    else
        staged.emplace(std::string(key), std::move(change));
}

int PrefStore::GetInt(std::string_view key, int defaultValue) const {
    std::lock_guard lock(mutex);
    const Value* value = Find(key);
    // Types are not converted: a key that holds the text "5" gives the default here, not 5.
    const int* number = value ? std::get_if<int>(value) : nullptr;
    return number ? *number : defaultValue;
}

std::string PrefStore::GetString(std::string_view key, std::string_view defaultValue) const {
    std::lock_guard lock(mutex);
    const Value* value = Find(key);
    const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : std::string(defaultValue);
}

std::optional<PrefStore::Value> PrefStore::Get(std::string_view key) const {
    std::lock_guard lock(mutex);
    const Value* value = Find(key);
    return value ? std::optional<Value>(*value) : std::nullopt;
}

std::optional<std::string> PrefStore::GetAsText(std::string_view key) const {
    // Get takes the lock itself and returns a copy, so locking here as well would block on the
    // same mutex.
    auto value = Get(key);
    if (!value) return std::nullopt;
    if (const int* number = std::get_if<int>(&*value)) return std::to_string(*number);
    return std::get<std::string>(*value);
}

void PrefStore::SetInt(std::string_view key, int value) {
    std::lock_guard lock(mutex);
    Stage(key, Value(value));
}

void PrefStore::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex);
    Stage(key, Value(std::string(value)));
}

bool PrefStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex);
    return Find(key) != nullptr;
}

void PrefStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex);
    // The removal is staged even for a key that does not exist; the flush then runs a DELETE that
    // matches no row.
    Stage(key, std::nullopt);
}

void PrefStore::DeleteAll() {
    std::lock_guard lock(mutex);
    // Changes staged earlier would be wiped anyway, so they are dropped; later ones are applied on
    // top of the cleared store.
    staged.clear();
    clearStaged = true;
}

bool PrefStore::Flush() {
    std::lock_guard lock(mutex);
    if (flushHolds > 0) {
        // Nothing has been written when this returns true; the real outcome comes from the last
        // ReleaseFlushes.
        heldFlushAsked = true;
        return true;
    }
    return FlushLocked();
}

void PrefStore::HoldFlushes() {
    std::lock_guard lock(mutex);
    ++flushHolds;
}

bool PrefStore::ReleaseFlushes() {
    std::lock_guard lock(mutex);
    // The tests run in this order so that a call without a hold leaves the count at 0. With two
    // holds and a flush asked for, the first release lowers 2 to 1 and returns true, and the
    // second reaches 0 and flushes.
    if (flushHolds == 0 || --flushHolds > 0 || !heldFlushAsked) return true;
    heldFlushAsked = false;
    return FlushLocked();
}

bool PrefStore::FlushLocked() {
    // With nothing staged a flush succeeds even when the store is not open.
    if (!clearStaged && staged.empty()) return true;
    if (!db) {
        if (!flushFailing)
            Log::ErrorF("PrefStore: {} is not open; {} change(s) not saved", file.string(),
                        staged.size() + (clearStaged ? 1 : 0));
        flushFailing = true;
        ++failedFlushes;
        return false;
    }
    // Commit still sees the flag from the previous flush while it runs, which is how it logs just
    // the first failure in a row.
    flushFailing = !Commit();
    if (flushFailing) ++failedFlushes;
    return !flushFailing;
}

PrefStore::Failure PrefStore::LastFailure() const {
    std::lock_guard lock(mutex);
    return failure;
}

int PrefStore::FailedFlushCount() const {
    std::lock_guard lock(mutex);
    return failedFlushes;
}

bool PrefStore::Reopen() {
    std::lock_guard lock(mutex);
    if (db || readOnly) return false;
    // LoadAll adds to `stored`, so the map is emptied before the new attempt. The old values are
    // kept aside and put back if the store still cannot be opened.
    std::map<std::string, Value, std::less<>> shown = std::move(stored);
    stored.clear();
    if (!Open()) {
        stored = std::move(shown);
        return false;
    }
    // A staged DeleteAll counts as one change, however many keys it would have removed.
    const size_t dropped = staged.size() + (clearStaged ? 1 : 0);
    staged.clear();
    clearStaged = false;
    flushFailing = false;
    Log::WarningF("PrefStore: {} is open again; {} change(s) made while it was not are dropped",
                  file.string(), dropped);
    return true;
}

std::vector<PrefStore::Entry> PrefStore::Entries() const {
    std::lock_guard lock(mutex);
    // The keys are views and the values pointers into `stored` and `staged`, so the lock is held
    // until everything has been copied into the result.
    std::map<std::string_view, const Value*> merged;
    if (!clearStaged)
        for (const auto& [key, value] : stored) merged[key] = &value;
    for (const auto& [key, change] : staged) {
        if (change)
            merged[key] = &*change;
        else
            merged.erase(key);
    }
    std::vector<Entry> entries;
    entries.reserve(merged.size());
    for (const auto& [key, value] : merged) entries.push_back({std::string(key), *value});
    return entries;
}

nlohmann::json PrefStore::ToJson() const {
    // Starting from an explicit object makes an empty store give {} and not null.
    nlohmann::json object = nlohmann::json::object();
    for (auto& [key, value] : Entries()) {
        if (const int* number = std::get_if<int>(&value))
            object[key] = *number;
        else
            object[key] = std::get<std::string>(value);
    }
    return object;
}

bool PrefStore::HasStagedWrites() const {
    std::lock_guard lock(mutex);
    return clearStaged || !staged.empty();
}

bool PrefStore::IsReadOnly() const {
    std::lock_guard lock(mutex);
    return readOnly;
}

bool PrefStore::IsPersistent() const {
    std::lock_guard lock(mutex);
    return db != nullptr;
}

}  // namespace engine
