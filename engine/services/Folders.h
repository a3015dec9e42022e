#pragma once

#include <filesystem>
#include <mutex>
#include <optional>
#include <set>

namespace engine {

// The app's folders on this machine, following the XDG base directories. Each can be set from
// the command line; the writable ones are created when first asked for.
//   content (read-only asset packages): --content-dir, else $MIMBREL_DATA_DIR, else
//     <exe dir>/../share/mimbrel when it exists (an installed program), else the build's data
//     folder when it exists, else <exe dir>/../share/mimbrel
//   private data (preference store, analytics, saved files): --data-dir, else
//     $XDG_DATA_HOME/mimbrel (default ~/.local/share/mimbrel)
//   cache: --cache-dir, else $XDG_CACHE_HOME/mimbrel (default ~/.cache/mimbrel)
//   pictures: --pictures-dir, else the desktop's pictures folder (xdg-user-dir PICTURES), else
//     ~/Pictures; the album is its subfolder "Mimbrel"
class Folders {
  public:
    // Name of the album folder inside the pictures folder.
    static constexpr const char* AlbumName = "Mimbrel";

    // The read-only folder holding the asset packages (never created).
    std::filesystem::path ContentDir() const;
    // The private writable data folder (created on demand).
    std::filesystem::path DataDir() const;
    // The cache folder (created on demand).
    std::filesystem::path CacheDir() const;
    // The pictures folder that holds the album (not created).
    std::filesystem::path PicturesDir() const;
    // The album folder where saved pictures go (created on demand).
    std::filesystem::path AlbumDir() const;

    // The setters below override a folder; an empty path goes back to the default, and a
    // relative path is taken from the current folder at the time of the call.
    // Sets the read-only package folder (--content-dir).
    void SetContentDir(const std::filesystem::path& dir);
    // Sets the private data folder (--data-dir).
    void SetDataDir(const std::filesystem::path& dir);
    // Sets the cache folder (--cache-dir).
    void SetCacheDir(const std::filesystem::path& dir);
    // Sets the pictures folder that holds the album (--pictures-dir).
    void SetPicturesDir(const std::filesystem::path& dir);

  private:
    // Creates `dir` if needed (a failure is logged once per folder) and returns it.
    std::filesystem::path Created(const std::filesystem::path& dir) const;

    mutable std::mutex mutex;
    std::optional<std::filesystem::path> contentDir;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> cacheDir;
    std::optional<std::filesystem::path> picturesDir;
    // The desktop's pictures folder, asked for once.
    mutable std::optional<std::filesystem::path> desktopPicturesDir;
    // Folders that could not be created and have been logged.
    mutable std::set<std::filesystem::path> failedDirs;
};

}  // namespace engine
