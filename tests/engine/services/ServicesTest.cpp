/*
 * Checks that the shared preference store opens inside the data folder currently set, and that
 * closing it writes staged values to disk.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/services/Services.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

TEST(ServicesTest, PrefsOpenInTheDataFolderAndCloseFlushesThem) {
    Log::SetConsole(false);
    TempFolder temp;
    auto& services = Services::Get();
    services.ClosePrefs();
    services.folders.SetDataDir(temp.Path());
    services.Prefs().SetInt("Cookie", 300);
    EXPECT_EQ(services.Prefs().File(), temp.Path() / "prefs.sqlite3");
    services.ClosePrefs();  // no explicit flush: closing commits what is staged
    {
        PrefStore store(temp.Path() / "prefs.sqlite3");
        EXPECT_EQ(store.GetInt("Cookie"), 300);
    }
    // Prefs() works again after ClosePrefs(): it reopens the file in the same folder, so the 300
    // comes back.
    EXPECT_EQ(services.Prefs().GetInt("Cookie"), 300);
    services.Shutdown();
    services.folders.SetDataDir("");
    Log::SetConsole(true);
}

}  // namespace
}  // namespace engine
