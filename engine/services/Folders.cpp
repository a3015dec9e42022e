/*
 * Works out where the app reads its packages and keeps its data, cache and pictures. Each getter
 * takes the override if one is set, else derives a default from the environment, the program's
 * location or the desktop. The mutex guards the overrides as well as the remembered pictures
 * folder and creation failures, which const getters update.
 */
#include "engine/services/Folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/services/ProcessLauncher.h"

namespace engine {

namespace {

// An environment variable's value, or empty.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// Falls back from $HOME to the user's passwd entry, then to the temporary folder, so callers get a
// base path even in a bare environment.
std::filesystem::path Home() {
    std::string home = Env("HOME");
    if (!home.empty()) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return std::filesystem::temp_directory_path();
}

// An XDG base folder: the variable when it holds an absolute path (as the XDG rules ask),
// else the fallback below the home folder.
std::filesystem::path XdgDir(const char* variable, const char* homeRelative) {
    std::filesystem::path value = Env(variable);
    // An unset variable gives an empty path, which is not absolute, so it takes the fallback too.
    if (value.is_absolute()) return value;
    return Home() / homeRelative;
}

std::filesystem::path ExeDir() {
    std::error_code error;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::current_path(error) : exe.parent_path();
}

bool IsDir(const std::filesystem::path& dir) {
    std::error_code error;
    return std::filesystem::is_directory(dir, error);
}

// Empty input gives no value, which the setters store as "use the default". Otherwise "a/../b" set
// from /home/u becomes /home/u/b; symbolic links are not resolved.
std::optional<std::filesystem::path> Absolute(const std::filesystem::path& dir) {
    if (dir.empty()) return std::nullopt;
    std::error_code error;
    auto absolute = std::filesystem::absolute(dir, error);
    return (error ? dir : absolute).lexically_normal();
}

}  // namespace

// Call with the mutex held, as failedDirs changes here. The path is returned even when creation
// fails, so callers meet the error when they use it.
std::filesystem::path Folders::Created(const std::filesystem::path& dir) const {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (error && failedDirs.insert(dir).second)
        Log::ErrorF("Folders: cannot create {}: {}", dir.string(), error.message());
    return dir;
}

std::filesystem::path Folders::ContentDir() const {
    std::lock_guard lock(mutex);
    if (contentDir) return *contentDir;
    if (std::string env = Env("MIMBREL_DATA_DIR"); !env.empty()) return *Absolute(env);
    // An installed program finds its packages beside it, wherever it was installed; that
    // comes before the build's folder, which may still exist on the machine that built it.
    const auto installed = (ExeDir() / ".." / "share" / "mimbrel").lexically_normal();
    if (IsDir(installed)) return installed;
    if (IsDir(MIMBREL_BUILD_DATA_DIR)) return MIMBREL_BUILD_DATA_DIR;
    return installed;
}

std::filesystem::path Folders::DataDir() const {
    std::lock_guard lock(mutex);
    return Created(dataDir ? *dataDir : XdgDir("XDG_DATA_HOME", ".local/share") / "mimbrel");
}

std::filesystem::path Folders::CacheDir() const {
    std::lock_guard lock(mutex);
    return Created(cacheDir ? *cacheDir : XdgDir("XDG_CACHE_HOME", ".cache") / "mimbrel");
}

std::filesystem::path Folders::PicturesDir() const {
    std::lock_guard lock(mutex);
    if (picturesDir) return *picturesDir;
    // The program runs once and with the mutex held, so other folder calls wait for it; the
    // fallback is remembered as well.
    if (!desktopPicturesDir) {
        // xdg-user-dir answers the home folder itself when no pictures folder is configured.
        auto answer = ProcessLauncher::Run({"xdg-user-dir", "PICTURES"});
        std::filesystem::path dir = answer && answer->exitCode == 0 ? answer->output : "";
        // Appending "" gives both sides a trailing slash, so /home/u and /home/u/ compare equal. A
        // missing answer leaves dir empty, and the first test then stops before answer is
        // dereferenced.
        bool usable = dir.is_absolute() &&
                      dir.lexically_normal() / "" != Home().lexically_normal() / "" &&
                      answer->output.find('\n') == std::string::npos;
        desktopPicturesDir = usable ? dir : Home() / "Pictures";
    }
    return *desktopPicturesDir;
}

std::filesystem::path Folders::AlbumDir() const {
    // Must come before the lock: PicturesDir locks the same non-recursive mutex.
    auto dir = PicturesDir() / AlbumName;
    std::lock_guard lock(mutex);
    return Created(dir);
}

void Folders::SetContentDir(const std::filesystem::path& dir) {
    std::lock_guard lock(mutex);
    contentDir = Absolute(dir);
}

void Folders::SetDataDir(const std::filesystem::path& dir) {
    std::lock_guard lock(mutex);
    dataDir = Absolute(dir);
}

void Folders::SetCacheDir(const std::filesystem::path& dir) {
    std::lock_guard lock(mutex);
    cacheDir = Absolute(dir);
}

void Folders::SetPicturesDir(const std::filesystem::path& dir) {
    std::lock_guard lock(mutex);
    picturesDir = Absolute(dir);
}

}  // namespace engine
