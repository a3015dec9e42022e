#pragma once

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

class Folders;
class MainThreadDispatcher;

// Analytics events with text parameters. Each event is appended as one JSON line
//   {"event":"purchase_item","params":{"item_id":"1002"},"time":"2026-12-23T14:05:39.123Z"}
// to "analytics.jsonl" in the private data folder, and kept in memory for tests and scripts.
class Analytics {
  public:
    // Parameters in the order they were given.
    using Params = std::vector<std::pair<std::string, std::string>>;

    // One sent event.
    struct Event {
        std::string name;
        Params params;
        // UTC time stamp in ISO 8601 with milliseconds.
        std::string time;
    };

    // The answer of the dependency check.
    enum class DependencyStatus { Available, Disabled, DataFolderUnwritable };

    // Name of the file in the private data folder.
    static constexpr const char* FileName = "analytics.jsonl";
    // Most events kept in memory; older ones are dropped from memory (not from the file).
    static constexpr std::size_t MaxKeptEvents = 10000;

    // Writes into the private data folder of `folders`; answers through `dispatcher`.
    Analytics(const Folders& folders, MainThreadDispatcher& dispatcher);
    // Waits for a running dependency check.
    ~Analytics();
    Analytics(const Analytics&) = delete;
    Analytics& operator=(const Analytics&) = delete;

    // Sends an event: appends its line to the file and keeps it. An empty name is logged and
    // dropped; a file that cannot be written is logged (once until writing works again) and the
    // event is still kept in memory.
    void SendEvent(std::string_view name, Params params = {});
    // The events sent so far, oldest first.
    std::vector<Event> Events() const;
    // True when an event named `name` was sent whose parameters include every pair of `subset`.
    bool Find(std::string_view name, const Params& subset = {}) const;
    // Forgets the kept events (the file stays).
    void ClearEvents();
    // The file events are appended to.
    std::filesystem::path File() const;

    // Checks in the background whether events can be recorded (the service is not disabled and
    // the data folder takes the file) and answers on the main thread through the dispatcher.
    void CheckDependencies(std::function<void(DependencyStatus)> callback);
    // Waits until a running dependency check has posted its answer (call on the main thread).
    void WaitForCheck();
    // Makes the dependency check answer Disabled (a setting for trying the unavailable path).
    void SetForceUnavailable(bool unavailable);
    // The status as text ("Available", "Disabled", "DataFolderUnwritable").
    static std::string_view StatusName(DependencyStatus status);

  private:
    // Appends one line to the file; logs the first failure of a run of failures.
    bool Append(const std::string& line);

    const Folders& folders;
    MainThreadDispatcher& dispatcher;
    mutable std::mutex mutex;
    std::vector<Event> events;
    bool writeFailing = false;
    bool forceUnavailable = false;
    std::jthread checker;
};

}  // namespace engine
