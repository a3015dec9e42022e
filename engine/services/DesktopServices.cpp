/*
 * Carries out desktop requests: opening addresses and files through xdg-open, toasts, quitting,
 * picking a picture and saving PNG files to the album. In record-only mode, opening, sharing and
 * picking are written to a list and start no program. One mutex guards the settings, the list and
 * the toast, and it is released before a program is started or the quit handler is called. The
 * file chooser runs on its own thread, and its result returns to the caller through the
 * dispatcher.
 */
#include "engine/services/DesktopServices.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/services/Folders.h"
#include "engine/services/MainThreadDispatcher.h"
#include "engine/services/ProcessLauncher.h"

namespace engine {

namespace {

constexpr unsigned char PngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Largest picture file copied by SavePngToAlbum(source, ...).
constexpr std::uintmax_t MaxPictureBytes = 512u << 20;

// True for "scheme:rest" with a scheme of letters, digits, '+', '-', '.', and no whitespace or
// control characters anywhere.
bool IsUrl(std::string_view url) {
    auto colon = url.find(':');
    // Refuses text without a colon, with an empty scheme (":x") or with nothing after the colon
    // ("http:").
    if (colon == std::string_view::npos || colon == 0 || colon + 1 == url.size()) return false;
    // Since the first character must be a letter, the text cannot begin with "-" and be read as an
    // option by the program it is passed to.
    if (!std::isalpha(static_cast<unsigned char>(url[0]))) return false;
    for (std::size_t i = 0; i < colon; ++i) {
        unsigned char ch = static_cast<unsigned char>(url[i]);
        if (!std::isalnum(ch) && ch != '+' && ch != '-' && ch != '.') return false;
    }
    for (unsigned char ch : url)
        if (ch <= ' ' || ch == 0x7f) return false;
    return true;
}

// True for a plain file name ending in ".png": no folders, nothing hidden, no control bytes.
bool IsPngFileName(std::string_view name) {
    // The length test refuses a bare ".png", which has no name before its extension.
    if (name.size() <= 4 || name.front() == '.' || name.find('/') != std::string_view::npos)
        return false;
    for (unsigned char ch : name)
        if (ch < ' ' || ch == 0x7f) return false;
    std::string extension(name.substr(name.size() - 4));
    for (char& ch : extension) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return extension == ".png";
}

// Writes all the bytes, going on after a partial write and retrying when a signal interrupts. On
// false, part of the data may already be in the file. An empty span succeeds at once.
bool WriteAll(int fd, std::span<const unsigned char> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Gives the finished temporary file its name without replacing anything: a hard link fails
// when the name is taken; where links are not supported the name is checked first.
bool PlaceWithoutReplacing(const std::filesystem::path& temp, const std::filesystem::path& target,
                           bool& taken) {
    // Tells the caller why a false result came back: with `taken` set another name is worth
    // trying, otherwise the failure has a different cause and errno describes it. The temporary
    // file is left in place on failure, ready for the next attempt.
    taken = false;
    if (link(temp.c_str(), target.c_str()) == 0) {
        unlink(temp.c_str());
        return true;
    }
    if (errno == EEXIST) {
        taken = true;
        return false;
    }
    std::error_code error;
    if (std::filesystem::exists(target, error)) {
        taken = true;
        return false;
    }
    return rename(temp.c_str(), target.c_str()) == 0;
}

}  // namespace

DesktopServices::DesktopServices(const Folders& folders, MainThreadDispatcher& dispatcher)
    : folders(folders), dispatcher(dispatcher) {}

DesktopServices::~DesktopServices() {
    // Ends an open chooser so that its thread stops waiting for the user; otherwise joining that
    // thread would hold up destruction until the dialog is closed.
    if (pid_t pid = chooserPid.load(); pid > 0) kill(pid, SIGTERM);
}

void DesktopServices::SetRecordOnly(bool value) {
    std::lock_guard lock(mutex);
    recordOnly = value;
}

bool DesktopServices::RecordOnly() const {
    std::lock_guard lock(mutex);
    return recordOnly;
}

std::vector<DesktopServices::Request> DesktopServices::Recorded() const {
    std::lock_guard lock(mutex);
    return recorded;
}

void DesktopServices::ClearRecorded() {
    std::lock_guard lock(mutex);
    recorded.clear();
}

bool DesktopServices::OpenUrl(std::string_view url) {
    if (!IsUrl(url)) {
        Log::WarningF("DesktopServices: \"{}\" is not an address; not opened", url);
        return false;
    }
    Log::InfoF("DesktopServices: open-url {}", url);
    {
        std::lock_guard lock(mutex);
        if (recordOnly) {
            recorded.push_back({"open-url", std::string(url)});
            return true;
        }
    }
    return ProcessLauncher::Start({"xdg-open", std::string(url)});
}

bool DesktopServices::Share(const std::filesystem::path& file) {
    std::error_code error;
    // Made absolute so that the path no longer depends on the working directory, both in the list
    // and for the started program.
    auto absolute = std::filesystem::absolute(file, error);
    if (error || !std::filesystem::is_regular_file(absolute, error)) {
        Log::WarningF("DesktopServices: cannot share {}: no such file", file.string());
        return false;
    }
    Log::InfoF("DesktopServices: share {}", absolute.string());
    {
        std::lock_guard lock(mutex);
        if (recordOnly) {
            recorded.push_back({"share", absolute.string()});
            return true;
        }
    }
    return ProcessLauncher::Start({"xdg-open", absolute.string()});
}

// There is one toast at a time: a new one replaces the text and the end time of the one before,
// with no queue.
void DesktopServices::ShowToast(std::string text, double seconds, double now) {
    std::lock_guard lock(mutex);
    Log::InfoF("DesktopServices: toast \"{}\"", text);
    toastText = std::move(text);
    toastUntil = now + seconds;
}

std::optional<std::string> DesktopServices::CurrentToast(double now) const {
    std::lock_guard lock(mutex);
    // `now` must come from the same clock as the one given to ShowToast. A toast shown at 10 for 2
    // seconds is returned at 11.9 and gone at exactly 12.
    if (now >= toastUntil) return std::nullopt;
    return toastText;
}

double DesktopServices::ToastEndsAt() const {
    std::lock_guard lock(mutex);
    return toastUntil;
}

void DesktopServices::RequestQuit() {
    // Set before the handler is called, so that a handler asking QuitRequested gets true.
    quitRequested = true;
    std::function<void()> handler;
    {
        std::lock_guard lock(mutex);
        // Copied under the lock and called after it is released: a handler that calls back into
        // this class, for instance SetQuitHandler, would otherwise deadlock.
        handler = quitHandler;
    }
    Log::Info("DesktopServices: quit requested");
    if (handler) handler();
}

bool DesktopServices::QuitRequested() const {
    return quitRequested;
}

void DesktopServices::SetQuitHandler(std::function<void()> handler) {
    std::lock_guard lock(mutex);
    quitHandler = std::move(handler);
}

void DesktopServices::SetNextGalleryAnswer(std::filesystem::path path) {
    std::lock_guard lock(mutex);
    nextGalleryAnswer = std::move(path);
}

// Final step of each gallery pick, whether it was answered, cancelled or refused. An empty path
// means nothing was picked, and a path that is not a regular file is turned into an empty one. The
// callback is posted, not called here, because this also runs on the chooser's thread.
void DesktopServices::Answer(std::function<void(const std::filesystem::path&)> callback,
                             std::filesystem::path path) {
    std::error_code error;
    if (!path.empty() && !std::filesystem::is_regular_file(path, error)) {
        Log::WarningF("DesktopServices: gallery answer {} is not a file; nothing picked",
                      path.string());
        path.clear();
    }
    dispatcher.Post([callback = std::move(callback), path = std::move(path)] {
        if (callback) callback(path);
    });
}

void DesktopServices::PickFromGallery(std::function<void(const std::filesystem::path&)> callback) {
    std::optional<std::filesystem::path> answer;
    bool onlyRecord;
    {
        std::lock_guard lock(mutex);
        // Taking the answer also clears it, so one SetNextGalleryAnswer serves one pick. An empty
        // path that was set still counts as an answer and stands for a user who picks nothing. A
        // set answer is used outside record-only mode too.
        answer.swap(nextGalleryAnswer);
        onlyRecord = recordOnly;
        if (onlyRecord) recorded.push_back({"pick-from-gallery", answer ? answer->string() : ""});
    }
    if (answer) {
        Log::InfoF("DesktopServices: gallery pick answered with \"{}\"", answer->string());
        Answer(std::move(callback), std::move(*answer));
        return;
    }
    if (onlyRecord) {
        Log::Info("DesktopServices: gallery pick with no answer set; nothing picked");
        Answer(std::move(callback), {});
        return;
    }
    std::vector<std::string> argv;
    if (!ProcessLauncher::FindProgram("zenity").empty())
        argv = {"zenity", "--file-selection", "--title=Choose a picture",
                "--file-filter=Pictures | *.png *.PNG *.jpg *.JPG *.jpeg *.JPEG"};
    else if (!ProcessLauncher::FindProgram("kdialog").empty())
        argv = {"kdialog",
                "--title",
                "Choose a picture",
                "--getopenfilename",
                folders.PicturesDir().string(),
                "image/png image/jpeg"};
    if (argv.empty()) {
        Log::Warning("DesktopServices: no file chooser (zenity or kdialog) is installed");
        Answer(std::move(callback), {});
        return;
    }
    // The exchange tests and sets the flag in one step, so two callers cannot both open a chooser.
    if (chooserRunning.exchange(true)) {
        Log::Warning("DesktopServices: a file chooser is already open");
        Answer(std::move(callback), {});
        return;
    }
    // The earlier thread has already cleared chooserRunning, so at most it is still posting its
    // answer and this wait is short.
    if (chooser.joinable()) chooser.join();
    chooser =
        std::jthread([this, argv = std::move(argv), callback = std::move(callback)]() mutable {
            RunChooser(std::move(argv), std::move(callback));
        });
}

void DesktopServices::RunChooser(std::vector<std::string> argv,
                                 std::function<void(const std::filesystem::path&)> callback) {
    // Blocks this thread until the chooser exits. The process id is published as soon as it is
    // known, so that the destructor can end the program.
    auto result = ProcessLauncher::Run(argv, [this](pid_t pid) { chooserPid = pid; });
    // Cleared once the process is gone, as the system may give the same id to an unrelated process
    // that the destructor would then signal.
    chooserPid = 0;
    std::filesystem::path picked;
    // A chooser that could not run or that exits with another code, as on cancel, leaves the path
    // empty.
    if (result && result->exitCode == 0) picked = result->output;
    // Cleared before the answer is posted, so that a callback which starts another pick is not
    // refused because of this one.
    chooserRunning = false;
    Answer(std::move(callback), std::move(picked));
}

// Writes the picture under a temporary name in the album and gives it its final name once the data
// is complete, so a half-written picture never appears under the requested name. Returns the path
// really used, which may carry a number.
std::optional<std::filesystem::path> DesktopServices::SavePngToAlbum(
    std::span<const unsigned char> png, std::string_view fileName) {
    if (!IsPngFileName(fileName)) {
        Log::WarningF("DesktopServices: \"{}\" is not a plain .png file name; picture not saved",
                      fileName);
        return std::nullopt;
    }
    if (png.size() < sizeof PngSignature ||
        std::memcmp(png.data(), PngSignature, sizeof PngSignature) != 0) {
        Log::WarningF("DesktopServices: data for {} is not a PNG picture; not saved", fileName);
        return std::nullopt;
    }
    const std::filesystem::path album = folders.AlbumDir();
    // Placed in the album itself because a hard link or a rename works only within one file
    // system. mkstemp replaces the X characters in this string, so `temp` holds the real name
    // afterwards.
    std::string temp = (album / ".saving-XXXXXX").string();
    int fd = mkstemp(temp.data());
    if (fd < 0) {
        Log::ErrorF("DesktopServices: cannot write into {}: {}", album.string(),
                    std::strerror(errno));
        return std::nullopt;
    }
    // mkstemp creates the file readable by its owner alone, so the mode is widened for other
    // programs. The data is synced before the file gets its final name.
    bool written = WriteAll(fd, png) && fchmod(fd, 0644) == 0 && fsync(fd) == 0;
    // Kept now because close and unlink may change errno before it is logged.
    int writeError = errno;
    close(fd);
    if (!written) {
        unlink(temp.c_str());
        Log::ErrorF("DesktopServices: cannot write {} into {}: {}", fileName, album.string(),
                    std::strerror(writeError));
        return std::nullopt;
    }
    const std::filesystem::path wanted(fileName);
    const std::string stem = wanted.stem().string(), extension = wanted.extension().string();
    // Tries "cat.png", then "cat-2.png", "cat-3.png" and so on up to 9999, moving on only while
    // the name is taken.
    for (int n = 1; n < 10000; ++n) {
        auto target =
            album / (n == 1 ? wanted.string() : stem + "-" + std::to_string(n) + extension);
        bool taken = false;
        if (PlaceWithoutReplacing(temp, target, taken)) {
            // Syncing the folder makes the new name itself durable, not just the file's data.
            // Failure here is ignored, as the picture is already in place.
            if (int dir = open(album.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
                fsync(dir);
                close(dir);
            }
            Log::InfoF("DesktopServices: picture saved as {}", target.string());
            return target;
        }
        if (!taken) break;
    }
    int placeError = errno;
    unlink(temp.c_str());
    Log::ErrorF("DesktopServices: cannot save {} into {}: {}", fileName, album.string(),
                std::strerror(placeError));
    return std::nullopt;
}

// Loads the file into memory and hands it to the other overload, which checks the name and the
// signature. An empty file passes the reading step and is refused there.
std::optional<std::filesystem::path> DesktopServices::SavePngToAlbum(
    const std::filesystem::path& source, std::string_view fileName) {
    std::error_code error;
    auto size = std::filesystem::file_size(source, error);
    // Checked before the buffer is allocated, so that an oversized file does not claim its size in
    // memory.
    if (error || size > MaxPictureBytes) {
        Log::WarningF("DesktopServices: cannot read picture {}; not saved", source.string());
        return std::nullopt;
    }
    std::ifstream in(source, std::ios::binary);
    std::vector<unsigned char> bytes(size);
    // A file that became shorter since its size was taken fails here, since the read must deliver
    // the full count.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size))) {
        Log::WarningF("DesktopServices: cannot read picture {}; not saved", source.string());
        return std::nullopt;
    }
    return SavePngToAlbum(std::span<const unsigned char>(bytes), fileName);
}

}  // namespace engine
