/*
 * Checks which directories Folders reports for given environment variables and explicit overrides,
 * which of them it creates, and how AppInfo falls back when an override is refused or cleared. The
 * tests change the real process environment through ScopedEnvironment, so its destructor has to
 * put the old values back for the tests that run later. Expected paths hang off a TempFolder
 * wherever folders are created, which keeps the user's own folders out of it.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <optional>

#include "engine/core/Log.h"
#include "engine/services/AppInfo.h"
#include "engine/services/Folders.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

// Sets or clears environment variables for the life of the object.
class ScopedEnvironment {
  public:
    // The old value is copied into a string before the change, because setenv may invalidate the
    // pointer getenv returned. nullopt records a variable that was not set, which differs from one
    // set to empty text. A null value removes the variable.
    void Set(const char* name, const char* value) {
        const char* old = getenv(name);
        saved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    // Undoes the changes newest first, which matters when a name was set twice. With XDG_DATA_HOME
    // saved as its original value and then as "xdg-data", the original is written last and stays.
    ~ScopedEnvironment() {
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
            if (it->second)
                setenv(it->first, it->second->c_str(), 1);
            else
                unsetenv(it->first);
        }
    }

  private:
    // Names are kept as bare pointers and must outlive the object; the tests pass string literals.
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
};

TEST(FoldersTest, WritableFoldersFollowXdgAndAreCreatedOnDemand) {
    TempFolder temp;
    ScopedEnvironment env;
    env.Set("HOME", (temp.Path() / "home").c_str());
    env.Set("XDG_DATA_HOME", (temp.Path() / "xdg-data").c_str());
    env.Set("XDG_CACHE_HOME", nullptr);
    Folders folders;
    // Constructing Folders creates nothing; the DataDir call below makes the folder together with
    // its missing parent.
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "xdg-data"));
    EXPECT_EQ(folders.DataDir(), temp.Path() / "xdg-data" / "mimbrel");
    EXPECT_TRUE(std::filesystem::is_directory(temp.Path() / "xdg-data" / "mimbrel"));
    EXPECT_EQ(folders.CacheDir(), temp.Path() / "home" / ".cache" / "mimbrel");
    EXPECT_TRUE(std::filesystem::is_directory(folders.CacheDir()));
    // A relative XDG value is not allowed by the XDG rules and is ignored.
    env.Set("XDG_DATA_HOME", "relative/data");
    // The same object now gives another path, so the variable is read again on a later call and
    // not fixed at construction.
    EXPECT_EQ(folders.DataDir(), temp.Path() / "home" / ".local" / "share" / "mimbrel");
}

TEST(FoldersTest, OverridesWinAndAnEmptyOverrideRestoresTheDefault) {
    TempFolder temp;
    ScopedEnvironment env;
    env.Set("XDG_DATA_HOME", (temp.Path() / "xdg").c_str());
    env.Set("MIMBREL_DATA_DIR", (temp.Path() / "packages-from-env").c_str());
    Folders folders;
    folders.SetDataDir(temp.Path() / "private");
    folders.SetCacheDir(temp.Path() / "cache");
    folders.SetPicturesDir(temp.Path() / "pictures");
    EXPECT_EQ(folders.DataDir(), temp.Path() / "private");
    EXPECT_EQ(folders.CacheDir(), temp.Path() / "cache");
    EXPECT_EQ(folders.PicturesDir(), temp.Path() / "pictures");
    // The album folder follows the pictures override and exists once it has been asked for.
    EXPECT_EQ(folders.AlbumDir(), temp.Path() / "pictures" / "Mimbrel");
    EXPECT_TRUE(std::filesystem::is_directory(temp.Path() / "pictures" / "Mimbrel"));
    // --data-dir sets the private folder; the package folder has its own override.
    EXPECT_EQ(folders.ContentDir(), temp.Path() / "packages-from-env");
    folders.SetContentDir(temp.Path() / "packages");
    EXPECT_EQ(folders.ContentDir(), temp.Path() / "packages");
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "packages"));  // never created
    // An empty path drops the "private" override, so XDG_DATA_HOME applies again.
    folders.SetDataDir("");
    EXPECT_EQ(folders.DataDir(), temp.Path() / "xdg" / "mimbrel");
}

TEST(FoldersTest, ContentFolderDefaultsToTheBuildDataFolder) {
    // A test program is not installed: nothing lies in <its folder>/../share/mimbrel, so the
    // build's packages are the default (the installed case is the "install.prefix" test).
    ScopedEnvironment env;
    // A value inherited from the shell would win over the default under test.
    env.Set("MIMBREL_DATA_DIR", nullptr);
    Folders folders;
    if (std::filesystem::is_directory(MIMBREL_BUILD_DATA_DIR))
        EXPECT_EQ(folders.ContentDir(), MIMBREL_BUILD_DATA_DIR);
    else
        EXPECT_EQ(folders.ContentDir().filename(), "mimbrel");
}

TEST(FoldersTest, RelativeOverridesAreTakenFromTheCurrentFolderAtTheTimeOfTheCall) {
    TempFolder temp;
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(temp.Path());
    Folders folders;
    folders.SetCacheDir("some/cache");
    // Moving back before asking shows that the relative path was resolved inside SetCacheDir;
    // resolving it later would give a path under the previous folder.
    std::filesystem::current_path(previous);
    EXPECT_EQ(folders.CacheDir(), temp.Path() / "some" / "cache");
    EXPECT_TRUE(std::filesystem::is_directory(temp.Path() / "some" / "cache"));
}

TEST(FoldersTest, PicturesFolderFallsBackToHomePictures) {
    TempFolder temp;
    ScopedEnvironment env;
    env.Set("HOME", temp.Path().c_str());
    // Without a user-dirs configuration the desktop's answer is the home folder itself.
    env.Set("XDG_CONFIG_HOME", (temp.Path() / "config").c_str());
    Folders folders;
    EXPECT_EQ(folders.PicturesDir(), temp.Path() / "Pictures");
}

TEST(AppInfoTest, PlatformMemoryAndDeviceDescription) {
    Log::SetConsole(false);
    AppInfo info;
    EXPECT_EQ(info.Version(), MIMBREL_VERSION);
    EXPECT_EQ(info.PlatformName(), "desktop");
    EXPECT_TRUE(info.SetPlatform("android"));
    EXPECT_EQ(info.CurrentPlatform(), AppInfo::Platform::Android);
    EXPECT_TRUE(info.SetPlatform("ios"));
    // A refused name returns false and leaves the earlier choice, "ios", in place.
    EXPECT_FALSE(info.SetPlatform("windows"));
    EXPECT_EQ(info.PlatformName(), "ios");

    int machine = info.SystemMemoryMB();
    EXPECT_GT(machine, 64);
    info.SetSystemMemoryMB(1024);
    EXPECT_EQ(info.SystemMemoryMB(), 1024);
    // Zero removes the override of 1024, so the figure measured first comes back.
    info.SetSystemMemoryMB(0);
    EXPECT_EQ(info.SystemMemoryMB(), machine);

    EXPECT_EQ(info.GraphicsDeviceVersion(), "");
    info.SetGraphicsDeviceVersion("OpenGL ES 2.0 Mesa llvmpipe");
    EXPECT_EQ(info.GraphicsDeviceVersion(), "OpenGL ES 2.0 Mesa llvmpipe");
    Log::SetConsole(true);
}

}  // namespace
}  // namespace engine
