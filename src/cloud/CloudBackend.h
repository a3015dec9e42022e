#pragma once

#include <ctime>
#include <string>

// Where the cloud copy is kept: one document with a tag that changes with every write, so that
// a device writes only over the copy it has seen. Used from the cloud service's worker thread.
class CloudBackend {
  public:
    // What a read found.
    struct ReadResult {
        enum class Status {
            // The document is in `text`, its tag in `tag`.
            Found,
            // Nothing is stored yet.
            Absent,
            // The store was reached but refused the user (wrong or missing credentials).
            Refused,
            // The store could not be reached or read; `error` says why.
            Failed,
        };
        Status status = Status::Failed;
        std::string text;
        std::string tag;
        std::string error;
    };
    // What a write did.
    struct WriteResult {
        enum class Status {
            // Stored; `tag` is the new document's tag.
            Written,
            // The stored document is no longer the one of the expected tag: read it again.
            Conflict,
            // The store refused the user.
            Refused,
            // The store could not be reached or written; `error` says why.
            Failed,
        };
        Status status = Status::Failed;
        std::string tag;
        std::string error;
    };

    virtual ~CloudBackend() = default;
    // The local time as "YYYYMMDD-HHMMSS", for the names of copies kept aside.
    static std::string TimeStamp() {
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
        return stamp;
    }
    // Reads the stored document.
    virtual ReadResult Read() = 0;
    // Stores `text` when the stored document still has `expectedTag` (empty: when none is
    // stored).
    virtual WriteResult Write(const std::string& text, const std::string& expectedTag) = 0;
    // Keeps `text` (a stored document that does not parse) beside the document under a name of
    // its own, so that writing over it loses nothing; false (with `error`) when it cannot.
    virtual bool KeepAside(const std::string& text, std::string& error) = 0;
    // True when the user is signed in: the backend has what it needs to reach the store.
    virtual bool IsSignedIn() const = 0;
    // Where the copy is kept, for log lines (never a credential).
    virtual std::string Describe() const = 0;
};
