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
    };
    for (const auto& c : cases) {
        const WindowPlacement p =
            WindowPlacement{c.w, c.h, true}.Bounded({{0, 0, c.displayW, c.displayH}}, 960, 540);
        EXPECT_EQ(p.width, c.wantW) << c.w << "x" << c.h << " on " << c.displayW;
        EXPECT_EQ(p.height, c.wantH) << c.w << "x" << c.h << " on " << c.displayW;
        EXPECT_TRUE(p.fullscreen);
    }
    const WindowPlacement unknown = WindowPlacement{5000, 3000, false}.Bounded({}, 960, 540);
    EXPECT_EQ(unknown.width, 5000) << "no display known bounds nothing but the minimum";
}

TEST(WindowPlacementTest, APositionComesBackHeldToAVisibleDisplay) {
    TempFolder folder;
    PrefStore prefs(folder.Path() / "prefs.sqlite3");
    EXPECT_FALSE(WindowPlacement::Load(prefs, Fallback).hasPosition) << "nothing stored yet";
    WindowPlacement stored = Fallback;
    stored.hasPosition = true;
    stored.x = 1700;
    stored.y = 40;
    stored.Save(prefs);
    const WindowPlacement loaded = WindowPlacement::Load(prefs, Fallback);
    ASSERT_TRUE(loaded.hasPosition);
    EXPECT_EQ(loaded.x, 1700);
    EXPECT_EQ(loaded.y, 40);

    // Two displays side by side: 1600x900, then 1920x1080 to its right.
    const std::vector<WindowPlacement::Area> displays{{0, 0, 1600, 900}, {1600, 0, 1920, 1080}};
    // Stored corner and size, then whether a position stays and where the window goes.
    const struct {
        int x, y, w, h;
        bool kept;
        int wantX, wantY, wantW, wantH;
    } cases[] = {
        {100, 50, 1280, 720, true, 100, 50, 1280, 720},      // on the first display
        {1700, 40, 1280, 720, true, 1700, 40, 1280, 720},    // on the second
        {400, 500, 1280, 720, true, 320, 180, 1280, 720},    // half off: moved onto it
        {1500, 20, 1800, 1000, true, 1600, 20, 1800, 1000},  // mostly on the second
        {9000, 9000, 1280, 720, false, 0, 0, 1280, 720},     // a display that is gone
        {-1250, 100, 1280, 720, false, 0, 0, 1280, 720},     // only a sliver shows
        {50, 100, 3000, 2000, true, 0, 0, 1600, 900},        // larger than its display
    };
    for (const auto& c : cases) {
        WindowPlacement p{c.w, c.h, false};
        p.hasPosition = true;
        p.x = c.x;
        p.y = c.y;
        const WindowPlacement b = p.Bounded(displays, 960, 540);
        const std::string at = std::to_string(c.x) + "," + std::to_string(c.y);
        EXPECT_EQ(b.hasPosition, c.kept) << at;
        EXPECT_EQ(b.width, c.wantW) << at;
        EXPECT_EQ(b.height, c.wantH) << at;
        if (!c.kept || !b.hasPosition) continue;
        EXPECT_EQ(b.x, c.wantX) << at;
        EXPECT_EQ(b.y, c.wantY) << at;
    }
}

}  // namespace
}  // namespace engine
