#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "cloud/CloudBackend.h"
#include "cloud/CloudDocument.h"

// The cloud-save service: keeps the cloud copy in a backend (a folder, or a WebDAV server the
// user runs), reports sign-in and connection state, loads the copy once after sign-in, and
// uploads and downloads on a worker thread whose results are handed to the main thread. An
// upload merges with whatever another device stored meanwhile, by the variables' rules, and
// never writes over a copy it has not read.
class CloudService {
  public:
    // Where the copy is kept and what the command line forces; set before the service starts.
    struct Settings {
        // The folder of the folder backend.
        std::filesystem::path folder;
        // The document address of the WebDAV backend (used instead of the folder when given).
        std::string url;
        // The file that holds the WebDAV user and password.
        std::filesystem::path credentialsFile;
        // Forced sign-in and connection states.
        std::optional<bool> signedIn;
        std::optional<bool> connected;
        // Wait for each worker job before going on (headless runs, whose clock is simulated,
        // see every result in the same frame every run).
        bool waitForWorker = false;
    };

    // The connection to the store as the last request found it.
    enum class Connection { Connected, Disconnected, Unstable };

    // What an upload or download ends with, on the main thread.
    using UploadDone = std::function<void(bool isSuccess)>;
    using DownloadDone = std::function<void(std::optional<CloudDocument> copy)>;

    // The one service of the process.
    static CloudService& Get();
    ~CloudService();

    // Takes the settings (the service uses them from its start on).
    void Configure(Settings settings);
    // Starts the service once: picks the backend and, when signed in, loads the cloud copy in
    // the background. Later calls do nothing.
    void Start();
    // True once started and the automatic load has ended (found, absent or failed).
    bool IsAutoLoadDone() const;
    // True when the user is signed in.
    bool IsSignedIn() const;
    // The connection as the last request found it (forced by the settings when given).
    Connection Status() const;
    // True when the last copy loaded or written says a cloud save has been made.
    bool IsSaved() const;
    // Uploads `local`, merged with the stored copy; `done` runs on the main thread.
    void Upload(CloudDocument local, UploadDone done);
    // Reads the stored copy afresh; `done` gets it (none when it is absent, damaged or cannot
    // be read) on the main thread.
    void Download(DownloadDone done);
    // Asks the store again how it is reached (and what it holds); `done` runs on the main
    // thread afterwards.
    void Refresh(std::function<void()> done);
    // The folder of the folder backend; empty when the copy is not kept in a folder.
    std::filesystem::path Folder() const;
    // Waits for the worker's job to end (the next results still arrive on the main thread).
    void WaitIdle();

  private:
    CloudService() = default;
    // Runs `job` on the worker thread after the previous job.
    void RunJob(std::function<void()> job);
    // Notes what a request found about the connection and the sign-in.
    void NoteRequest(bool reached, bool refused, bool midTransfer);
    // The worker's upload (CloudSync); true when stored.
    bool UploadNow(const CloudDocument& local);
    // The worker's read of the stored copy; none when absent, damaged or failed, with `reached`
    // telling whether the store answered.
    std::optional<CloudDocument> ReadNow(bool& reached);

    mutable std::mutex mutex;
    Settings settings;
    std::unique_ptr<CloudBackend> backend;
    std::thread worker;
    bool started = false;
    bool autoLoadDone = false;
    bool refused = false;
    Connection connection = Connection::Disconnected;
    // The copy this device last read or wrote; the other side of a currency merge.
    std::optional<CloudDocument> seen;
};
