#pragma once

#include <sys/types.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/scene/Time.h"

namespace engine {

class Folders;
class MainThreadDispatcher;

// The device services in their desktop form: links and shared files open with the desktop's
// opener (xdg-open, started without a shell), toasts are kept for the renderer to draw, the
// gallery is a file chooser (zenity or kdialog) or an answer set by an automation script, and
// pictures are saved into the album folder. In record-only mode (tests and headless runs)
// nothing is started: requests are recorded instead.
class DesktopServices {
  public:
    // A request recorded in record-only mode.
    struct Request {
        // "open-url", "share" or "pick-from-gallery".
        std::string kind;
        std::string target;
    };

    // Saves into the album of `folders`; answers gallery picks through `dispatcher`.
    DesktopServices(const Folders& folders, MainThreadDispatcher& dispatcher);
    // Ends a file chooser that is still open.
    ~DesktopServices();
    DesktopServices(const DesktopServices&) = delete;
    DesktopServices& operator=(const DesktopServices&) = delete;

    // Records requests instead of starting programs (tests and headless runs).
    void SetRecordOnly(bool recordOnly);
    // True in record-only mode.
    bool RecordOnly() const;
    // The requests recorded so far, oldest first.
    std::vector<Request> Recorded() const;
    // Forgets the recorded requests.
    void ClearRecorded();

    // Opens `url` (it must start with a scheme such as "https:"). False for a malformed address
    // or when the opener cannot be started.
    bool OpenUrl(std::string_view url);
    // Offers an existing file to the desktop (its default application opens it).
    bool Share(const std::filesystem::path& file);

    // Shows `text` as a toast for `seconds` from `now` (app time), replacing any current one.
    void ShowToast(std::string text, double seconds, double now = Time::RealtimeSinceStartup());
    // The toast on screen at `now`, if any.
    std::optional<std::string> CurrentToast(double now = Time::RealtimeSinceStartup()) const;
    // The app time at which the last toast goes (before the first one: in the past).
    double ToastEndsAt() const;

    // Asks the app to quit: sets the flag and runs the quit handler.
    void RequestQuit();
    // True once a quit has been asked for.
    bool QuitRequested() const;
    // The handler RequestQuit runs (the frame loop sets it).
    void SetQuitHandler(std::function<void()> handler);

    // Lets the user pick a picture; `callback` gets its path, or an empty path when nothing was
    // picked, on the main thread. An answer set by SetNextGalleryAnswer is used first; else a
    // file chooser is shown (not in record-only mode).
    void PickFromGallery(std::function<void(const std::filesystem::path&)> callback);
    // The answer for the next gallery pick (automation scripts); an empty path answers "none".
    void SetNextGalleryAnswer(std::filesystem::path path);

    // Saves PNG bytes into the album as `fileName` (a plain file name ending in ".png"). The file
    // appears complete or not at all; an existing picture is never replaced: a taken name gets
    // "-2", "-3", ... before the extension. Returns the saved file.
    std::optional<std::filesystem::path> SavePngToAlbum(std::span<const unsigned char> png,
                                                        std::string_view fileName);
    // Saves a copy of the PNG file `source` into the album, as above.
    std::optional<std::filesystem::path> SavePngToAlbum(const std::filesystem::path& source,
                                                        std::string_view fileName);

  private:
    // Hands a gallery answer (a file, or empty) to `callback` on the main thread.
    void Answer(std::function<void(const std::filesystem::path&)> callback,
                std::filesystem::path path);
    // Runs a file chooser to the end (on the chooser thread) and answers with its pick.
    void RunChooser(std::vector<std::string> argv,
                    std::function<void(const std::filesystem::path&)> callback);

    const Folders& folders;
    MainThreadDispatcher& dispatcher;
    mutable std::mutex mutex;
    bool recordOnly = false;
    std::vector<Request> recorded;
    std::string toastText;
    double toastUntil = -1;
    std::atomic<bool> quitRequested = false;
    std::function<void()> quitHandler;
    std::optional<std::filesystem::path> nextGalleryAnswer;
    std::atomic<pid_t> chooserPid = 0;
    std::atomic<bool> chooserRunning = false;
    std::jthread chooser;
};

}  // namespace engine
