#include <gtest/gtest.h>

#include "engine/app/WindowPlacement.h"
#include "engine/core/Log.h"
#include "engine/services/PrefStore.h"
#include "support/TempFolder.h"

namespace engine {
namespace {

constexpr WindowPlacement Fallback{1280, 720, false};

TEST(WindowPlacementTest, ComesBackFromTheStoreAcrossReopening) {
    TempFolder folder;
    const auto file = folder.Path() / "prefs.sqlite3";
    {
        PrefStore prefs(file);
        EXPECT_EQ(WindowPlacement::Load(prefs, Fallback).width, 1280) << "nothing stored yet";
        WindowPlacement{1440, 810, true}.Save(prefs);
    }
    PrefStore prefs(file);
    const WindowPlacement p = WindowPlacement::Load(prefs, Fallback);
    EXPECT_EQ(p.width, 1440);
    EXPECT_EQ(p.height, 810);
    EXPECT_TRUE(p.fullscreen);
}

TEST(WindowPlacementTest, AStoredSizeThatIsNoSizeFallsBackWithALogLine) {
    TempFolder folder;
    PrefStore prefs(folder.Path() / "prefs.sqlite3");
    // Width, height (-1: absent); a text value reads as no size.
    const struct {
        int width, height;
        bool textWidth;
    } cases[] = {{0, 600, false}, {-5, 600, false}, {800, -1, false}, {800, 600, true}};
    for (const auto& c : cases) {
        prefs.DeleteAll();
        if (c.textWidth)
            prefs.SetString(WindowPlacement::WidthKey, "wide");
        else
            prefs.SetInt(WindowPlacement::WidthKey, c.width);
        if (c.height >= 0) prefs.SetInt(WindowPlacement::HeightKey, c.height);
        Log::Clear();
        const WindowPlacement p = WindowPlacement::Load(prefs, Fallback);
        EXPECT_EQ(p.width, 1280) << c.width << "x" << c.height;
        EXPECT_EQ(p.height, 720) << c.width << "x" << c.height;
        EXPECT_TRUE(Log::Contains("is not a size")) << c.width << "x" << c.height;
    }
}

TEST(WindowPlacementTest, BoundsKeepTheMinimumAndTheDisplay) {
    // Stored size, display size, then the size the window opens at (minimum 960x540).
    const struct {
        int w, h, displayW, displayH, wantW, wantH;
    } cases[] = {
        {1440, 810, 1920, 1080, 1440, 810},  // fits
        {400, 300, 1920, 1080, 960, 540},    // below the minimum
        {5000, 3000, 1600, 900, 1600, 900},  // beyond the display
        {5000, 300, 1600, 900, 1600, 540},   // one side each way
        {1280, 720, 800, 480, 800, 480},     // a display smaller than the minimum wins
        {5000, 3000, 0, 0, 5000, 3000},      // display unknown
    };
    for (const auto& c : cases) {
        const WindowPlacement p =
            WindowPlacement{c.w, c.h, true}.Bounded(c.displayW, c.displayH, 960, 540);
        EXPECT_EQ(p.width, c.wantW) << c.w << "x" << c.h << " on " << c.displayW;
        EXPECT_EQ(p.height, c.wantH) << c.w << "x" << c.h << " on " << c.displayW;
        EXPECT_TRUE(p.fullscreen);
    }
}

}  // namespace
}  // namespace engine
