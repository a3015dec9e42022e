/*
 * Records events as JSON lines in a file and keeps the latest ones in memory for lookup. SendEvent
 * does both under one mutex, so file and list share the same order. CheckDependencies probes the
 * same file on a helper thread and hands the result to the dispatcher.
 */
#include "engine/services/Analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/services/Folders.h"
#include "engine/services/MainThreadDispatcher.h"

namespace engine {

namespace {

// Formats the current UTC time with milliseconds: 1005 ms after the epoch gives
// "1970-01-01T00:00:01.005Z".
std::string UtcTimeStamp() {
    auto now = std::chrono::system_clock::now();
    auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(millis));
    return text;
}

// Appends `bytes` to `path` with one write, so concurrent writers never interleave a line. Only
// a regular file is written: a folder, device or FIFO in its place is refused (never waited on).
bool AppendToFile(const std::filesystem::path& path, std::string_view bytes, std::string& error) {
    // O_NONBLOCK makes opening a FIFO that has no reader fail at once instead of blocking the
    // caller.
    int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat status {};
    // Checks the open descriptor rather than the path, so the file checked is the file written.
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        error = "not a regular file";
        close(fd);
        return false;
    }
    std::size_t done = 0;
    // A short write carries on from `done`. Empty `bytes` skips the loop, leaving only the open
    // and the type check.
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = std::strerror(errno);
            close(fd);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    close(fd);
    return true;
}

}  // namespace

Analytics::Analytics(const Folders& folders, MainThreadDispatcher& dispatcher)
    : folders(folders), dispatcher(dispatcher) {}

Analytics::~Analytics() = default;

std::filesystem::path Analytics::File() const {
    return folders.DataDir() / FileName;
}

void Analytics::SendEvent(std::string_view name, Params params) {
    if (name.empty()) {
        Log::Warning("Analytics: event without a name dropped");
        return;
    }
    // The time is taken before the lock, so with several threads neighbouring lines can be
    // slightly out of time order.
    Event event{std::string(name), std::move(params), UtcTimeStamp()};
    nlohmann::ordered_json line;
    line["event"] = event.name;
    line["params"] = nlohmann::ordered_json::object();
    for (const auto& [key, value] : event.params) line["params"][key] = value;
    line["time"] = event.time;
    std::lock_guard lock(mutex);
    // Invalid UTF-8 is replaced, where the default handler would throw. Line breaks inside strings
    // are escaped, so each event stays on one line. A failed append does not keep the event out of
    // the list below.
    Append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n");
    // Drops the oldest event to make room for the new one.
    if (events.size() >= MaxKeptEvents) events.erase(events.begin());
    events.push_back(std::move(event));
}

// The caller holds the mutex, which also guards `writeFailing`. That flag limits logging to the
// first of a row of failures: fail, fail, success, fail logs twice.
bool Analytics::Append(const std::string& line) {
    auto path = File();
    std::string error;
    if (AppendToFile(path, line, error)) {
        writeFailing = false;
        return true;
    }
    if (!writeFailing) Log::ErrorF("Analytics: cannot append to {}: {}", path.string(), error);
    writeFailing = true;
    return false;
}

std::vector<Analytics::Event> Analytics::Events() const {
    std::lock_guard lock(mutex);
    return events;
}

// Each pair in `subset` must equal some parameter of one event with this name. Extra parameters
// are ignored, and an empty `subset` matches on the name alone.
bool Analytics::Find(std::string_view name, const Params& subset) const {
    std::lock_guard lock(mutex);
    for (const auto& event : events) {
        if (event.name != name) continue;
        bool all = true;
        for (const auto& wanted : subset) {
            bool found = false;
            for (const auto& have : event.params) found = found || have == wanted;
            all = all && found;
        }
        if (all) return true;
    }
    return false;
}

void Analytics::ClearEvents() {
    std::lock_guard lock(mutex);
    events.clear();
}

void Analytics::SetForceUnavailable(bool unavailable) {
    std::lock_guard lock(mutex);
    forceUnavailable = unavailable;
}

std::string_view Analytics::StatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::Disabled:
            return "Disabled";
        case DependencyStatus::DataFolderUnwritable:
            return "DataFolderUnwritable";
    }
    return "Unknown";
}

void Analytics::CheckDependencies(std::function<void(DependencyStatus)> callback) {
    bool forced;
    {
        std::lock_guard lock(mutex);
        // Read before the thread starts, so a later SetForceUnavailable does not change a check
        // under way.
        forced = forceUnavailable;
    }
    // Waits for the previous check, so checks never overlap and their results are posted in call
    // order.
    if (checker.joinable()) checker.join();
    checker = std::jthread([this, forced, callback = std::move(callback)] {
        DependencyStatus status = DependencyStatus::Disabled;
        if (!forced) {
            std::string error;
            // Appending nothing still creates a missing file, which proves the folder writable
            // without adding a line.
            status = AppendToFile(File(), "", error) ? DependencyStatus::Available
                                                     : DependencyStatus::DataFolderUnwritable;
        }
        // Captures copies and not `this`, so the posted call does not depend on this object still
        // existing.
        dispatcher.Post([callback, status] {
            if (callback) callback(status);
        });
    });
}

// On return the result has been posted to the dispatcher; the callback itself may not have run
// yet.
void Analytics::WaitForCheck() {
    if (checker.joinable()) checker.join();
}

}  // namespace engine
