#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/PngDecoder.h"
#include "engine/render/Texture.h"
#include "engine/services/Clock.h"
#include "pictures/PhotoLoader.h"
#include "pictures/PictureFileName.h"
#include "pictures/PngEncoder.h"
#include "pictures/ShareSheet.h"
#include "support/TempFolder.h"

namespace {

// Local seconds of a civil date and time.
int64_t Local(int y, unsigned mo, unsigned d, int h, int mi, int s) {
    return engine::Clock::DaysFromCivil(y, mo, d) * 86400 + h * 3600 + mi * 60 + s;
}

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(PictureFilesTest, NamesCarryTheLocalDateAndTime) {
    struct Case {
        int64_t seconds;
        const char* suffix;
        const char* name;
    };
    const Case cases[] = {
        {Local(2024, 1, 31, 23, 59, 59), "", "MB_20240131_235959.png"},
        {Local(2024, 2, 1, 0, 0, 0), "", "MB_20240201_000000.png"},
        {Local(2024, 2, 29, 7, 5, 3), "", "MB_20240229_070503.png"},
        {Local(1969, 12, 31, 23, 0, 0), "", "MB_19691231_230000.png"},
        {Local(2026, 12, 23, 9, 0, 0), PictureFileName::CharacterSuffix,
         "MB_20261223_090000_character.png"},
    };
    for (const Case& c : cases) EXPECT_EQ(PictureFileName::For(c.seconds, c.suffix), c.name);
}

// The clock the name is made from is the device's local one: the same moment is named nine
// hours later in Seoul than in London in winter.
TEST(PictureFilesTest, NamesFollowTheTimeZone) {
    const char* old = getenv("TZ");
    const std::string saved = old ? old : "";
    engine::Clock::Reset();
    const auto nameIn = [](const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
        return PictureFileName::Now();
    };
    const auto seconds = [](const std::string& name) {
        int y, mo, d, h, mi, s;
        EXPECT_EQ(sscanf(name.c_str(), "MB_%4d%2d%2d_%2d%2d%2d.png", &y, &mo, &d, &h, &mi, &s), 6)
            << name;
        return Local(y, unsigned(mo), unsigned(d), h, mi, s);
    };
    int64_t difference = 0;
    // A second may pass between the two names; then they are taken again.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::string utc = nameIn("UTC0");
        const std::string seoul = nameIn("KST-9");
        difference = seconds(seoul) - seconds(utc);
        if (difference == 9 * 3600) break;
    }
    EXPECT_EQ(difference, 9 * 3600);
    if (old)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

// RGB drops the alpha; RGBA keeps it, straight.
TEST(PictureFilesTest, EncodedPicturesDecodeToTheirPixels) {
    const std::vector<uint8_t> rgba = {255, 0,  0,  255, 0, 255, 0, 128, 0,   0,   255, 0,
                                       10,  20, 30, 40,  1, 2,   3, 4,   200, 100, 50,  255};
    struct Case {
        PngEncoder::Channels channels;
        std::vector<uint8_t> decoded;
    };
    const Case cases[] = {
        {PngEncoder::Channels::Rgba, rgba},
        {PngEncoder::Channels::Rgb, {255, 0,  0,  255, 0, 255, 0, 255, 0,   0,   255, 255,
                                     10,  20, 30, 255, 1, 2,   3, 255, 200, 100, 50,  255}},
    };
    for (const Case& c : cases) {
        std::string error;
        auto png = PngEncoder::Encode(rgba.data(), 3, 2, c.channels, error);
        ASSERT_TRUE(png) << error;
        int w = 0, h = 0;
        auto pixels =
            engine::PngDecoder::Decode(std::string(png->begin(), png->end()), w, h, error);
        ASSERT_TRUE(pixels) << error;
        EXPECT_EQ(w, 3);
        EXPECT_EQ(h, 2);
        EXPECT_EQ(*pixels, c.decoded);
    }
    std::string error;
    EXPECT_FALSE(PngEncoder::Encode(rgba.data(), 0, 2, PngEncoder::Channels::Rgb, error));
    EXPECT_FALSE(error.empty());
}

// The shared file replaces the earlier one whole; a folder that cannot take it leaves the
// earlier file as it was and no temporary file behind.
TEST(PictureFilesTest, SharedFileIsReplacedWholeOrNotAtAll) {
    engine::TempFolder folder;
    const std::vector<uint8_t> first = {1, 2, 3}, second = {4, 5, 6, 7};
    std::string error;
    auto file = ShareSheet::WriteFile(folder.Path() / "cache", "SharedImage.png", first, error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(*file, folder.Path() / "cache" / "SharedImage.png");
    ASSERT_TRUE(ShareSheet::WriteFile(folder.Path() / "cache", "SharedImage.png", second, error));
    EXPECT_EQ(ReadFile(*file), std::string("\4\5\6\7"));
    // A folder that cannot be written into.
    chmod((folder.Path() / "cache").c_str(), 0500);
    if (geteuid() != 0) {
        EXPECT_FALSE(
            ShareSheet::WriteFile(folder.Path() / "cache", "SharedImage.png", first, error));
        EXPECT_EQ(ReadFile(*file), std::string("\4\5\6\7"));
    }
    chmod((folder.Path() / "cache").c_str(), 0700);
    // A file where the folder should be.
    std::ofstream(folder.Path() / "plain") << "x";
    error.clear();
    EXPECT_FALSE(ShareSheet::WriteFile(folder.Path() / "plain", "SharedImage.png", first, error));
    EXPECT_FALSE(error.empty());
    size_t entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path() / "cache")) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(entries, 1u);
}

TEST(PictureFilesTest, PhotosFitTheTextureLimit) {
    struct Case {
        int w, h, limit;
        PhotoLoader::Size fitted;
    };
    const Case cases[] = {
        {4000, 3000, 4096, {4000, 3000}}, {8000, 6000, 4096, {4096, 3072}},
        {6000, 8000, 4096, {3072, 4096}}, {100000, 10, 4096, {4096, 1}},
        {4096, 4096, 4096, {4096, 4096}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PhotoLoader::Fitted(c.w, c.h, c.limit), c.fitted) << c.w << "x" << c.h;
}

// A photo's size is read before it is decoded: one above 64 megapixels is refused from its
// header alone, an unreadable one is logged, and a large one is shrunk to the limit.
TEST(PictureFilesTest, PhotosAreCheckedBeforeTheyAreDecoded) {
    engine::TempFolder folder;
    std::string error;
    // A header that claims 10000 x 7000 pixels, with no picture data behind it.
    std::vector<uint8_t> small(4 * 4, 255);
    auto png = PngEncoder::Encode(small.data(), 2, 2, PngEncoder::Channels::Rgba, error);
    ASSERT_TRUE(png);
    std::vector<uint8_t> huge = *png;
    const auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) huge[at + size_t(i)] = uint8_t(v >> (24 - 8 * i));
    };
    put32(16, 10000);
    put32(20, 7000);
    std::ofstream(folder.Path() / "huge.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(huge.data()), std::streamsize(huge.size()));
    std::ofstream(folder.Path() / "text.png") << "not a picture";
    std::vector<uint8_t> wide(300 * 100 * 4, 200);
    auto widePng = PngEncoder::Encode(wide.data(), 300, 100, PngEncoder::Channels::Rgba, error);
    std::ofstream(folder.Path() / "wide.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(widePng->data()), std::streamsize(widePng->size()));

    engine::Log::Clear();
    EXPECT_EQ(PhotoLoader::Load(folder.Path() / "huge.png", 4096), nullptr);
    EXPECT_EQ(engine::Log::Count("is 10000x7000, above 64 megapixels: not loaded"), 1);
    for (const char* name : {"text.png", "missing.png"}) {
        EXPECT_EQ(PhotoLoader::Load(folder.Path() / name, 4096), nullptr);
        EXPECT_EQ(
            engine::Log::Count("Couldn't load texture from " + (folder.Path() / name).string()), 1);
    }
    auto photo = PhotoLoader::Load(folder.Path() / "wide.png", 120);
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->Width(), 120);
    EXPECT_EQ(photo->Height(), 40);
    EXPECT_EQ(photo->Pixels()[0], 200);
}

}  // namespace
