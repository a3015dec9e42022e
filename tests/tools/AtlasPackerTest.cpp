/*
 * Checks how pictures are trimmed and packed onto atlas pages. Small pictures drawn in memory go
 * through Picture::Trimmed, which cuts them to their visible part and records where it lay, and
 * then through AtlasPacker::Pack, which returns page images and a JSON sheet. Tests that look at
 * pixels take the frame rectangles from the parsed sheet, so a sheet that disagrees with its pages
 * fails. The fifth argument of Pack chooses between pages cropped to their sprites and full
 * squares.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <nlohmann/json.hpp>
#include <set>

#include "tools/src/AtlasPacker.h"
#include "tools/src/Picture.h"

namespace {

using tools::AtlasPacker;
using tools::Image;
using tools::Picture;

// A source picture of `width` x `height` with an opaque rectangle of `colour` in it.
Image Source(int width, int height, tools::PixelRect opaque, uint8_t colour) {
    // Pixels outside `opaque` keep what a new Image holds, which the tests count on being
    // transparent. The loops do not clip, so `opaque` must lie inside the canvas.
    Image image(width, height);
    for (int y = opaque.y; y < opaque.y + opaque.h; ++y) {
        for (int x = opaque.x; x < opaque.x + opaque.w; ++x) {
            uint8_t* p = image.At(x, y);
            // Red tells pictures apart; green and blue encode the canvas position, so a sprite
            // shifted by one pixel shows. The products wrap at 256 (column 37 gives 259, stored as
            // 3), but as 7 and 11 are odd, columns and rows below 256 still differ.
            p[0] = colour;
            p[1] = static_cast<uint8_t>(x * 7);
            p[2] = static_cast<uint8_t>(y * 11);
            p[3] = 255;
        }
    }
    return image;
}

// Two lone pixels span the box: columns 2 to 6 make a width of 6 - 2 + 1 = 5, rows 3 to 5 a height
// of 3. An alpha of only 10 already counts as visible.
TEST(PictureTrim, CutsTransparentBordersAndRemembersWhere) {
    Image image(10, 8);
    image.At(2, 3)[3] = 10;
    image.At(6, 5)[3] = 255;
    Picture picture = Picture::Trimmed("p", image);
    EXPECT_EQ(picture.trim, (tools::PixelRect{2, 3, 5, 3}));
    EXPECT_EQ(picture.sourceWidth, 10);
    EXPECT_EQ(picture.sourceHeight, 8);
    EXPECT_EQ(picture.pixels.Width(), 5);
    EXPECT_EQ(picture.pixels.At(0, 0)[3], 10);
    EXPECT_EQ(picture.pixels.At(4, 2)[3], 255);
}

// With nothing visible there is no box to cut to, so one pixel at the origin is kept and the
// picture still has a size to pack.
TEST(PictureTrim, InvisiblePictureKeepsOneTransparentPixel) {
    Picture picture = Picture::Trimmed("blank", Image(12, 9));
    EXPECT_EQ(picture.trim, (tools::PixelRect{0, 0, 1, 1}));
    EXPECT_EQ(picture.sourceWidth, 12);
    EXPECT_EQ(picture.pixels.At(0, 0)[3], 0);
}

// Packs and returns the atlas, failing the test on an error.
tools::PackedAtlas PackOrFail(std::vector<Picture> pictures, int pageSize) {
    // EXPECT, because a gtest ASSERT needs a function returning void. After a failure the caller
    // goes on with an empty atlas, so a test should ASSERT the page count before it indexes
    // `pages`.
    std::string error;
    auto atlas = AtlasPacker::Pack("Test", std::move(pictures), pageSize, 1.0, false, &error);
    EXPECT_TRUE(atlas) << error;
    return atlas ? *atlas : tools::PackedAtlas{};
}

TEST(AtlasPacker, FramesHoldTheirPixelsInsideThePageWithoutOverlap) {
    std::vector<Picture> pictures;
    const tools::PixelRect shapes[] = {
        {3, 2, 20, 10}, {0, 0, 16, 16}, {5, 5, 7, 30}, {1, 9, 25, 4}, {2, 2, 9, 9}};
    for (int i = 0; i < 5; ++i) {
        pictures.push_back(Picture::Trimmed(
            "s" + std::to_string(i), Source(40, 40, shapes[i], static_cast<uint8_t>(40 + i))));
    }
    tools::PackedAtlas atlas = PackOrFail(pictures, 128);
    ASSERT_EQ(atlas.pages.size(), 1u);
    auto sheet = nlohmann::json::parse(atlas.sheet);
    ASSERT_EQ(sheet["frames"].size(), 5u);
    EXPECT_EQ(sheet["meta"]["pages"][0]["image"], "Test_0.png");
    EXPECT_EQ(sheet["meta"]["pages"][0]["size"]["w"], 128);

    std::vector<tools::PixelRect> padded;
    for (int i = 0; i < 5; ++i) {
        const auto& f = sheet["frames"]["s" + std::to_string(i)];
        tools::PixelRect frame{f["frame"]["x"], f["frame"]["y"], f["frame"]["w"], f["frame"]["h"]};
        EXPECT_EQ(frame.w, shapes[i].w);
        EXPECT_EQ(frame.h, shapes[i].h);
        EXPECT_EQ(f["spriteSourceSize"]["x"], shapes[i].x);
        EXPECT_EQ(f["spriteSourceSize"]["y"], shapes[i].y);
        EXPECT_EQ(f["sourceSize"]["w"], 40);
        EXPECT_EQ(f["rotated"], false);
        EXPECT_EQ(f["trimmed"], true);
        EXPECT_EQ(f["pivot"]["x"], 0.5);
        EXPECT_EQ(f["page"], 0);
        const int p = AtlasPacker::Padding;
        // The border must lie on the page too. These checks are fatal because the loop below reads
        // page memory at these coordinates.
        ASSERT_GE(frame.x - p, 0);
        ASSERT_GE(frame.y - p, 0);
        ASSERT_LE(frame.x + frame.w + p, 128);
        ASSERT_LE(frame.y + frame.h + p, 128);
        for (int y = 0; y < frame.h; ++y) {
            for (int x = 0; x < frame.w; ++x) {
                // Frame pixel (x, y) came from canvas pixel (shape.x + x, shape.y + y). For s2,
                // whose shape starts at (5, 5), the first pixel must be red 42, green 35, blue 55.
                const uint8_t* got = atlas.pages[0].At(frame.x + x, frame.y + y);
                ASSERT_EQ(got[0], 40 + i);
                ASSERT_EQ(got[1], static_cast<uint8_t>((shapes[i].x + x) * 7));
                ASSERT_EQ(got[2], static_cast<uint8_t>((shapes[i].y + y) * 11));
                ASSERT_EQ(got[3], 255);
            }
        }
        padded.push_back({frame.x - p, frame.y - p, frame.w + 2 * p, frame.h + 2 * p});
    }
    // Two rectangles are apart when, on at least one axis, one ends at or before the start of the
    // other. They may touch but not share a pixel, so neighbouring sprites keep two borders
    // between them.
    for (size_t a = 0; a < padded.size(); ++a) {
        for (size_t b = a + 1; b < padded.size(); ++b) {
            bool apart = padded[a].x + padded[a].w <= padded[b].x ||
                         padded[b].x + padded[b].w <= padded[a].x ||
                         padded[a].y + padded[a].h <= padded[b].y ||
                         padded[b].y + padded[b].h <= padded[a].y;
            EXPECT_TRUE(apart) << "sprites " << a << " and " << b << " overlap with their borders";
        }
    }
}

// A picture that fills its canvas has its edge pixels repeated outward. A trimmed side had
// transparent pixels next to it in the source, so its border stays transparent instead of
// spreading colour there.
TEST(AtlasPacker, BorderRepeatsEdgesOnlyWhereThePictureReachesItsEdge) {
    // "edge" fills its whole canvas; "inner" was trimmed on every side.
    std::vector<Picture> pictures = {Picture::Trimmed("edge", Source(6, 6, {0, 0, 6, 6}, 200)),
                                     Picture::Trimmed("inner", Source(12, 12, {4, 4, 3, 3}, 90))};
    tools::PackedAtlas atlas = PackOrFail(pictures, 64);
    auto sheet = nlohmann::json::parse(atlas.sheet);
    const Image& page = atlas.pages[0];
    const int p = AtlasPacker::Padding;

    auto frameOf = [&](const char* name) {
        const auto& f = sheet["frames"][name]["frame"];
        return tools::PixelRect{f["x"], f["y"], f["w"], f["h"]};
    };
    tools::PixelRect edge = frameOf("edge");
    EXPECT_EQ(sheet["frames"]["edge"]["trimmed"], false);
    for (int d = 1; d <= p; ++d) {
        // Left and top borders repeat the first column and row, corners the corner pixel.
        EXPECT_EQ(std::memcmp(page.At(edge.x - d, edge.y + 3), page.At(edge.x, edge.y + 3), 4), 0);
        EXPECT_EQ(std::memcmp(page.At(edge.x + 4, edge.y - d), page.At(edge.x + 4, edge.y), 4), 0);
        EXPECT_EQ(std::memcmp(page.At(edge.x + edge.w - 1 + d, edge.y + edge.h - 1 + d),
                              page.At(edge.x + edge.w - 1, edge.y + edge.h - 1), 4),
                  0);
    }
    tools::PixelRect inner = frameOf("inner");
    for (int d = 1; d <= p; ++d) {
        EXPECT_EQ(page.At(inner.x - d, inner.y + 1)[3], 0);
        EXPECT_EQ(page.At(inner.x + 1, inner.y + inner.h - 1 + d)[3], 0);
    }
    // Transparent means transparent black, which a multiply blend leaves unchanged.
    const uint8_t black[4] = {0, 0, 0, 0};
    // The loop above looks at alpha only; these compare the colour bytes too. Reading two rows
    // above the sprite relies on a Padding of at least 2.
    EXPECT_EQ(std::memcmp(page.At(inner.x - 1, inner.y + 1), black, 4), 0);
    EXPECT_EQ(std::memcmp(page.At(inner.x + 1, inner.y - 2), black, 4), 0);
}

// A 28-pixel picture is accepted on a 32-pixel page here, and a 29-pixel one is refused further
// down. Together they hold the border to 2 pixels a side: 28 + 2 * 2 = 32, which leaves no room
// for a second picture.
TEST(AtlasPacker, PicturesThatDoNotFitGoOnFurtherPages) {
    std::vector<Picture> pictures;
    for (int i = 0; i < 4; ++i) {
        pictures.push_back(
            Picture::Trimmed("big" + std::to_string(i), Source(28, 28, {0, 0, 28, 28}, 10)));
    }
    tools::PackedAtlas atlas = PackOrFail(pictures, 32);
    ASSERT_EQ(atlas.pages.size(), 4u);
    auto sheet = nlohmann::json::parse(atlas.sheet);
    std::set<int> pages;
    for (const auto& [name, frame] : sheet["frames"].items())
        pages.insert(frame["page"].get<int>());
    EXPECT_EQ(pages, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(sheet["meta"]["pages"].size(), 4u);
    EXPECT_EQ(sheet["meta"]["pages"][3]["image"], "Test_3.png");
}

// Packs the same pictures cropped and square and takes the square result as the reference:
// cropping may change a page's size, but not the page count, the placement or the sprites' pixels.
TEST(AtlasPacker, CroppedPagesAreCutToTheirSpritesAndKeepThemInPlace) {
    // A wide picture alone on a page, as a background is: the page is no larger than it.
    std::vector<Picture> pictures = {Picture::Trimmed("wide", Source(40, 20, {0, 0, 40, 20}, 70)),
                                     Picture::Trimmed("tall", Source(10, 60, {2, 0, 6, 60}, 90))};
    std::string error;
    auto cropped = AtlasPacker::Pack("Test", pictures, 64, 1.0, true, &error);
    ASSERT_TRUE(cropped) << error;
    const tools::PackedAtlas square = PackOrFail(pictures, 64);
    ASSERT_EQ(cropped->pages.size(), square.pages.size());
    const auto sheet = nlohmann::json::parse(cropped->sheet);
    const auto squareSheet = nlohmann::json::parse(square.sheet);
    const int p = AtlasPacker::Padding;
    for (size_t page = 0; page < cropped->pages.size(); ++page) {
        const Image& image = cropped->pages[page];
        EXPECT_EQ(sheet["meta"]["pages"][page]["size"]["w"], image.Width());
        EXPECT_EQ(sheet["meta"]["pages"][page]["size"]["h"], image.Height());
        EXPECT_EQ(squareSheet["meta"]["pages"][page]["size"]["w"], 64);
        int right = 0, bottom = 0;
        for (const auto& [name, f] : sheet["frames"].items()) {
            // Compares the whole entry, and does so before the page filter, so the sprites of
            // other pages are compared as well.
            EXPECT_EQ(f, squareSheet["frames"][name]) << name << ": placed as on a square page";
            if (f["page"] != static_cast<int>(page)) continue;
            right = std::max(right, f["frame"]["x"].get<int>() + f["frame"]["w"].get<int>() + p);
            bottom = std::max(bottom, f["frame"]["y"].get<int>() + f["frame"]["h"].get<int>() + p);
            for (int y = 0; y < f["frame"]["h"]; ++y)
                for (int x = 0; x < f["frame"]["w"]; ++x)
                    ASSERT_EQ(0, std::memcmp(image.At(f["frame"]["x"].get<int>() + x,
                                                      f["frame"]["y"].get<int>() + y),
                                             square.pages[page].At(f["frame"]["x"].get<int>() + x,
                                                                   f["frame"]["y"].get<int>() + y),
                                             4));
        }
        // Equality catches a page left too large as well as one cut into the last border. A sprite
        // 40 wide at x = 2 with a border of 2 gives 2 + 40 + 2 = 44.
        EXPECT_EQ(image.Width(), right) << "page " << page << " ends with its last sprite's border";
        EXPECT_EQ(image.Height(), bottom) << "page " << page;
    }
}

TEST(AtlasPacker, RefusesWhatCannotBePacked) {
    struct Case {
        const char* what;
        std::vector<Picture> pictures;
        const char* message;
    };
    // In the first case 29 + 2 * 2 = 33 is one pixel too many. The twins would both fit and differ
    // in their pixels, so the name alone is refused: the sheet keys its frames by name and could
    // hold only one of them.
    Case cases[] = {
        {"larger than a page with its border",
         {Picture::Trimmed("huge", Source(29, 10, {0, 0, 29, 10}, 1))},
         "\"huge\" (29x10 after trimming) does not fit a 32 px page"},
        {"two sprites of one name",
         {Picture::Trimmed("twin", Source(4, 4, {0, 0, 4, 4}, 1)),
          Picture::Trimmed("twin", Source(4, 4, {0, 0, 2, 2}, 2))},
         "two pictures are named \"twin\""},
    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_FALSE(AtlasPacker::Pack("Test", c.pictures, 32, 1.0, false, &error)) << c.what;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.what << ": " << error;
    }
}

// Having no pictures is a success, not an error, and the sheet still parses.
TEST(AtlasPacker, EmptyAtlasIsASheetWithoutPages) {
    tools::PackedAtlas atlas = PackOrFail({}, 64);
    EXPECT_TRUE(atlas.pages.empty());
    auto sheet = nlohmann::json::parse(atlas.sheet);
    EXPECT_TRUE(sheet["frames"].empty());
    EXPECT_TRUE(sheet["meta"]["pages"].empty());
    EXPECT_EQ(sheet["meta"]["scale"], "1");
}

}  // namespace
