/*
 * Runs cloud requests on a worker thread, one after another, and posts their outcomes to the
 * dispatcher. Start picks the backend from the settings and reads the copy once; uploads,
 * downloads and refreshes then go through RunJob. Each request leaves behind the connection state,
 * whether the sign-in was refused and, on success, the copy seen, which the getters report. The
 * mutex guards this shared state and is not held during backend requests. Configure has to come
 * before Start, which chooses the backend only once.
 */
#include "cloud/CloudService.h"

#include "cloud/CloudSync.h"
#include "cloud/CloudVariables.h"
#include "cloud/FolderBackend.h"
#include "cloud/WebDavBackend.h"
#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "persistence/SaveEvents.h"

namespace {

// The service starts when save data wakes, for the whole run.
const Subscription saveAwokenSubscription =
    SaveEvents::Awoken.Subscribe([](const Signal&) { CloudService::Get().Start(); });

}  // namespace

CloudService& CloudService::Get() {
    static CloudService service;
    return service;
}

CloudService::~CloudService() {
    // A job uses this object, and destroying a std::thread that is still joinable ends the
    // program, so the last job is joined first.
    WaitIdle();
}

void CloudService::Configure(Settings value) {
    std::lock_guard guard(mutex);
    settings = std::move(value);
}

void CloudService::Start() {
    {
        // The guard's block ends before IsSignedIn is called below, because that takes the same
        // mutex and a std::mutex cannot be locked twice by one thread.
        std::lock_guard guard(mutex);
        if (started) return;
        started = true;
        // With both set, the address wins over the folder. With neither, `backend` stays null and
        // reads and uploads end at once without a result.
        if (!settings.url.empty())
            backend = std::make_unique<WebDavBackend>(settings.url, settings.credentialsFile);
        else if (!settings.folder.empty()) {
            // A folder that is not there yet is made, so that a sync client can pick it up.
            std::error_code error;
            // An error here is not reported at this point; a folder that could not be made shows
            // up in the first read, which says that it is not there.
            std::filesystem::create_directories(settings.folder, error);
            backend = std::make_unique<FolderBackend>(settings.folder);
        }
        if (backend)
            engine::Log::InfoF("Cloud: the copy is kept in the {}", backend->Describe());
        else
            engine::Log::Info("Cloud: no cloud folder or server is set; signed out");
    }
    // Without a sign-in there is nothing to load, yet the flag must still be set: CloudSave waits
    // for it before it answers a button.
    if (!IsSignedIn()) {
        std::lock_guard guard(mutex);
        autoLoadDone = true;
        return;
    }
    RunJob([this] {
        bool reached = false;
        ReadNow(reached);
        // ReadNow locks the mutex itself, so the guard comes after it. The flag is set however the
        // read ended.
        std::lock_guard guard(mutex);
        autoLoadDone = true;
    });
}

bool CloudService::IsAutoLoadDone() const {
    std::lock_guard guard(mutex);
    return autoLoadDone;
}

bool CloudService::IsSignedIn() const {
    std::lock_guard guard(mutex);
    if (settings.signedIn) return *settings.signedIn;
    // `refused` follows the latest request, so a refusal counts as signed out until a later
    // request ends without one.
    return backend && backend->IsSignedIn() && !refused;
}

CloudService::Connection CloudService::Status() const {
    std::lock_guard guard(mutex);
    if (settings.connected)
        return *settings.connected ? Connection::Connected : Connection::Disconnected;
    return connection;
}

bool CloudService::IsSaved() const {
    std::lock_guard guard(mutex);
    return seen && seen->Value(CloudVariables::IsSavedKey) == true;
}

void CloudService::Upload(CloudDocument local, UploadDone done) {
    RunJob([this, local = std::move(local), done = std::move(done)] {
        const bool isSuccess = UploadNow(local);
        // `done` runs when the dispatcher gets to it, by which time the worker may already have
        // ended. An empty `done` is allowed.
        engine::Services::Get().dispatcher.Post([done, isSuccess] {
            if (done) done(isSuccess);
        });
    });
}

void CloudService::Download(DownloadDone done) {
    RunJob([this, done = std::move(done)] {
        bool reached = false;
        std::optional<CloudDocument> copy = ReadNow(reached);
        // The lambda is mutable so that the document can be moved out of it into `done`.
        engine::Services::Get().dispatcher.Post([done, copy = std::move(copy)]() mutable {
            if (done) done(std::move(copy));
        });
    });
}

void CloudService::Refresh(std::function<void()> done) {
    RunJob([this, done = std::move(done)] {
        bool reached = false;
        // The returned copy is dropped: the refresh is made for what ReadNow notes in
        // `connection`, `refused` and `seen`.
        ReadNow(reached);
        engine::Services::Get().dispatcher.Post([done] {
            if (done) done();
        });
    });
}

std::filesystem::path CloudService::Folder() const {
    std::lock_guard guard(mutex);
    return settings.url.empty() ? settings.folder : std::filesystem::path();
}

void CloudService::WaitIdle() {
    std::thread finished;
    {
        std::lock_guard guard(mutex);
        // The thread is moved out under the lock but joined outside it. The job needs the same
        // mutex to finish, so joining while holding it would deadlock. The move also leaves
        // `worker` empty, so a second call returns at once.
        finished = std::move(worker);
    }
    if (finished.joinable()) finished.join();
}

void CloudService::RunJob(std::function<void()> job) {
    // Blocks the caller until the previous job ends. Assigning to a thread that is still joinable
    // would end the program. A job must not call RunJob, as it would then try to join itself.
    WaitIdle();
    bool wait = false;
    {
        std::lock_guard guard(mutex);
        worker = std::thread(std::move(job));
        wait = settings.waitForWorker;
    }
    if (wait) WaitIdle();
}

void CloudService::NoteRequest(bool reached, bool wasRefused, bool midTransfer) {
    std::lock_guard guard(mutex);
    refused = wasRefused;
    // `midTransfer` matters only when the store was not reached: (false, false, true) gives
    // Unstable, (false, false, false) gives Disconnected.
    connection = reached ? Connection::Connected
                         : (midTransfer ? Connection::Unstable : Connection::Disconnected);
}

std::optional<CloudDocument> CloudService::ReadNow(bool& reached) {
    reached = false;
    if (!backend) return std::nullopt;
    const CloudBackend::ReadResult read = backend->Read();
    using Status = CloudBackend::ReadResult::Status;
    // An empty store has answered too, so Absent counts as reached and leaves the connection at
    // Connected.
    reached = read.status == Status::Found || read.status == Status::Absent;
    NoteRequest(reached, read.status == Status::Refused, false);
    if (read.status == Status::Refused) {
        engine::Log::Warning("Cloud: the server refused the sign-in; signed out");
        return std::nullopt;
    }
    if (read.status == Status::Failed) {
        engine::Log::WarningF("Cloud: the copy cannot be read: {}", read.error);
        return std::nullopt;
    }
    if (read.status == Status::Absent) {
        engine::Log::Info("Cloud: no copy is stored yet");
        std::lock_guard guard(mutex);
        // The old copy is forgotten; otherwise IsSaved would go on answering from it and the next
        // upload would use it as its merge base.
        seen.reset();
        return std::nullopt;
    }
    std::string error;
    std::optional<CloudDocument> copy = CloudDocument::Parse(read.text, error);
    // The request itself was already noted as reached, so damaged text gives no copy but leaves
    // the service connected.
    if (!copy) {
        engine::Log::WarningF("Cloud: the stored copy is damaged ({}); it is not used", error);
        return std::nullopt;
    }
    std::lock_guard guard(mutex);
    seen = copy;
    return copy;
}

bool CloudService::UploadNow(const CloudDocument& local) {
    if (!backend) return false;
    std::optional<CloudDocument> base;
    {
        std::lock_guard guard(mutex);
        // A copy is taken so that the upload, with its requests and pauses, runs without the mutex
        // and the getters do not block on it.
        base = seen;
    }
    CloudDocument written;
    std::string error;
    switch (CloudSync::Upload(*backend, local, base ? &*base : nullptr, written, error)) {
        case CloudSync::Result::Written: {
            // NoteRequest takes the mutex itself, so it must run before the guard below is made.
            NoteRequest(true, false, false);
            std::lock_guard guard(mutex);
            // What was stored becomes the base against which the next upload measures its currency
            // changes.
            seen = std::move(written);
            return true;
        }
        case CloudSync::Result::Refused:
            NoteRequest(true, true, false);
            engine::Log::Warning("Cloud: the upload failed: the sign-in was refused");
            return false;
        case CloudSync::Result::Failed:
            break;
    }
    // A failed upload is noted as Unstable, so the next button press refreshes the connection
    // before going on.
    NoteRequest(false, false, true);
    engine::Log::WarningF("Cloud: the upload failed: {}", error);
    return false;
}
