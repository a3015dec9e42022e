/*
 * Checks when a texture page decodes its encoded bytes, how much of the result it keeps and when
 * its GPU copy goes. Small pictures with known pixel formulas are encoded as PNG and given to
 * deferred textures; the tests then read alpha, rectangles or whole pixels and look at what stays
 * in memory. Frames matter throughout: BeginFrame opens a new one, and ReleaseIdle lets go of what
 * it no longer needs. Later tests build on this with sprites drawn alone, decoding ahead, baking
 * and a page fed by a callback.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialBaker.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "support/RenderTestSupport.h"

using namespace engine;

namespace {

// PNG bytes of a 4 x 2 picture whose pixel (x, y) is (10 x, 20 y, 7) with alpha 60 x.
std::string Png() {
    Texture picture("source", 4, 2, {});
    // Alpha runs 0, 60, 120, 180 along a row: one clear pixel, two below half (128) and one above,
    // so coarse alpha steps can be told from exact values.
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) rendertest::SetPixel(picture, x, y, 10 * x, 20 * y, 7, 60 * x);
    const std::string bytes = rendertest::PngBytes(picture, "texture_page");
    // An ASSERT would return without a value, which a function returning a string cannot do, so a
    // failure here is recorded and the bytes are still returned.
    EXPECT_FALSE(bytes.empty());
    return bytes;
}

// PNG bytes of a 12 x 8 page whose pixel (x, y) is (20 x, 30 y, 5 (x + y), 255), with one grey
// tone in its lower rows so that a colour kernel has something to recolour.
std::string BigPng() {
    Texture picture("source", 12, 8, {});
    // In rows 0 to 3 no two pixels are alike, so a rectangle read from the wrong place there shows
    // up; rows 4 to 7 are all 200.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x)
            rendertest::SetPixel(picture, x, y, y >= 4 ? 200 : 20 * x, y >= 4 ? 200 : 30 * y,
                                 y >= 4 ? 200 : 5 * (x + y), 255);
    const std::string bytes = rendertest::PngBytes(picture, "texture_big");
    EXPECT_FALSE(bytes.empty());
    return bytes;
}

// Gives each test an initialised renderer and an empty log. GoogleTest calls TearDown even when
// SetUp skips, so Shutdown must also cope with Init not having run.
class TexturePageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::Clear();
        if (!offscreen.Get()) GTEST_SKIP() << "no renderer on this machine";
        Renderer::Init(offscreen.Get());
    }
    void TearDown() override { Renderer::Shutdown(); }
    // As a member it is destroyed after TearDown, so Shutdown runs while the renderer still
    // exists.
    rendertest::OffscreenRenderer offscreen;
};

TEST_F(TexturePageTest, APageKeepsOnlyItsAlphaOnceDrawnAndDecodesAgainWhenRead) {
    auto page = Texture::Deferred("page", 4, 2, Png());
    EXPECT_FALSE(page->HasPixels()) << "nothing is decoded before it is needed";
    EXPECT_EQ(page->AlphaAt(2, 1), 64) << "a hit test decodes it for the alpha (120: below half)";
    EXPECT_FALSE(page->HasPixels()) << "and keeps only the alpha";
    ASSERT_NE(page->GetSDLTexture(offscreen.Get()), nullptr);
    EXPECT_TRUE(page->HasPixels()) << "pixels read in this frame stay for its kernels";
    // The pixels were kept for the frame that read them, so a new frame has to begin before they
    // can go.
    Texture::BeginFrame();
    Texture::ReleaseIdle(1);
    EXPECT_FALSE(page->HasPixels()) << "the GPU copy holds the colours";
    // Row 0 has alpha 0, 60, 120, 180. Zero stays zero, values below half become 64, and 180
    // becomes 192.
    const int kept[] = {0, 64, 64, 192};
    for (int x = 0; x < 4; ++x) EXPECT_EQ(page->AlphaAt(x, 0), kept[x]) << "hit tests still work";
    // Alpha is 180 here, not the kept step 192, which shows a real decode. This read comes after
    // the alpha checks because it brings the whole page back into memory.
    EXPECT_EQ(rendertest::PixelAt(*page, 3, 1), (std::vector<int>{30, 20, 7, 180}))
        << "a kernel reading the pixels gets them decoded again";
    EXPECT_TRUE(page->HasPixels());
    EXPECT_EQ(page->Revision(), 0u) << "decoding again is no change of the picture";
}

TEST_F(TexturePageTest, PagesNoFrameDrawsLoseTheirGpuCopy) {
    auto shown = Texture::Deferred("shown", 4, 2, Png());
    auto left = Texture::Deferred("left", 4, 2, Png());
    Texture made("made", 4, 2, {});
    Texture::BeginFrame();
    for (Texture* t : {shown.get(), left.get(), &made})
        ASSERT_NE(t->GetSDLTexture(offscreen.Get()), nullptr);
    Texture::ReleaseIdle(1);
    EXPECT_TRUE(shown->HasSDLTexture() && left->HasSDLTexture()) << "drawn in this frame";
    // In this second frame left is not drawn, and with an argument of 1 that single missed frame
    // costs it its GPU copy.
    Texture::BeginFrame();
    shown->GetSDLTexture(offscreen.Get());
    made.GetSDLTexture(offscreen.Get());
    Texture::ReleaseIdle(1);
    EXPECT_TRUE(shown->HasSDLTexture()) << "drawn in this frame too";
    EXPECT_FALSE(left->HasSDLTexture());
    EXPECT_TRUE(made.HasSDLTexture()) << "a picture made in memory cannot be decoded again";
    EXPECT_FALSE(left->HasPixels());
    ASSERT_NE(left->GetSDLTexture(offscreen.Get()), nullptr) << "made again when drawn again";
    EXPECT_EQ(left->AlphaAt(1, 1), 64) << "alpha 60 kept as the step below half";
}

TEST_F(TexturePageTest, KeptAlphaAnswersTheHitTestThresholdsExactly) {
    // Alpha 0, 1, 127, 128, 254, 255 along a row: the steps keep "above 0" and "at least half".
    const int alphas[] = {0, 1, 127, 128, 254, 255};
    // 1 and 127 share the step 64, 128 and 254 share 192, while 0 and 255 stay exact. So 127
    // cannot climb to 128, and 1 cannot fall to 0.
    const int kept[] = {0, 64, 64, 192, 192, 255};
    Texture picture("source", 6, 1, {});
    for (int x = 0; x < 6; ++x) rendertest::SetPixel(picture, x, 0, 200, 100, 50, alphas[x]);
    const std::string bytes = rendertest::PngBytes(picture, "texture_alpha");
    ASSERT_FALSE(bytes.empty());
    auto page = Texture::Deferred("page", 6, 1, bytes);
    // Uploading in a frame without other reads lets the pixels go, so the loop below is answered
    // from the kept alpha.
    Texture::BeginFrame();
    ASSERT_NE(page->GetSDLTexture(offscreen.Get()), nullptr);
    ASSERT_FALSE(page->HasPixels()) << "only the alpha is kept once uploaded";
    for (int x = 0; x < 6; ++x) {
        EXPECT_EQ(page->AlphaAt(x, 0), kept[x]) << "alpha " << alphas[x];
        EXPECT_EQ(page->AlphaAt(x, 0) > 0, alphas[x] > 0) << "alpha " << alphas[x];
        EXPECT_EQ(page->AlphaAt(x, 0) >= 128, alphas[x] >= 128) << "alpha " << alphas[x];
    }
}

TEST_F(TexturePageTest, ARegionOfAPageNotInMemoryIsDecodedAloneAndMatchesThePage) {
    auto page = Texture::Deferred("page", 4, 2, Png());
    std::vector<uint8_t> scratch;
    const Texture::Region region = page->ReadRegion(1, 1, 2, 1, scratch);
    EXPECT_FALSE(page->HasPixels()) << "the page is not decoded whole for a rectangle";
    // The stride counts pixels, not bytes: the rectangle is 2 wide and was decoded into a buffer
    // of just that width.
    ASSERT_EQ(region.stride, 2);
    for (int x = 0; x < 2; ++x) {
        const uint8_t* p = region.origin + x * 4;
        // PixelAt decodes the whole page, so the check that it is not in memory has to come before
        // this loop.
        EXPECT_EQ((std::vector<int>{p[0], p[1], p[2], p[3]}), rendertest::PixelAt(*page, 1 + x, 1));
    }
    const Texture::Region inMemory = page->ReadRegion(1, 1, 2, 1, scratch);
    EXPECT_EQ(inMemory.stride, 4) << "once decoded, the page's own bytes are read";
    // Pixel (1, 1) of a page 4 wide is pixel 4 + 1 = 5, so its four bytes start at byte 20.
    EXPECT_EQ(inMemory.origin, page->Pixels().data() + (4 + 1) * 4);
}

TEST_F(TexturePageTest, BytesThatDoNotMatchTheSheetAreLoggedOnceAndTransparent) {
    const std::pair<std::string, std::string> cases[] = {
        {"not a picture", "could not be decoded"},
        {Png(), "is 4x2, not the 8x2 its sheet gives"},
    };
    for (const auto& [bytes, logged] : cases) {
        // Clearing per case makes the count below cover one page only: six calls on it, one
        // message.
        Log::Clear();
        auto page = Texture::Deferred("page", 8, 2, bytes);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(page->AlphaAt(1, 1), 0) << logged;
            EXPECT_NE(page->GetSDLTexture(offscreen.Get()), nullptr) << logged;
        }
        EXPECT_EQ(Log::Count(logged), 1) << logged;
    }
}

TEST_F(TexturePageTest, ASpriteDrawnAloneHoldsOnlyItsRectangleWithItsEdge) {
    auto page = Texture::Deferred("page", 12, 8, BigPng());
    // A second, fully decoded copy serves the comparison, so that page itself stays undecoded for
    // the check after it.
    auto reference = Texture::FromEncoded("reference", BigPng());
    ASSERT_TRUE(reference);
    Sprite sprite("s", page, {4, 3, 3, 2}, {0, 0}, {3, 2});
    Vec4 uv;
    EXPECT_EQ(sprite.DrawTexture(uv), page.get()) << "drawn from its page by default";
    sprite.SetDrawnAlone(true);
    Texture* own = sprite.DrawTexture(uv);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(own, page.get());
    // The packed rectangle and two pixels around it: x 2..8, y 1..6.
    ASSERT_EQ(own->Width(), 7);
    ASSERT_EQ(own->Height(), 6);
    // The order is left, right, top, bottom. Two edge pixels precede the 3 x 2 sprite, so it spans
    // 2 to 5 of 7 across and 2 to 4 of 6 down.
    EXPECT_FLOAT_EQ(uv.x, 2 / 7.0f);
    EXPECT_FLOAT_EQ(uv.y, 5 / 7.0f);
    EXPECT_FLOAT_EQ(uv.z, 2 / 6.0f);
    EXPECT_FLOAT_EQ(uv.w, 4 / 6.0f);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 7; ++x)
            EXPECT_EQ(rendertest::PixelAt(*own, x, y),
                      rendertest::PixelAt(*reference, 2 + x, 1 + y));
    EXPECT_FALSE(page->HasPixels()) << "the page is not decoded whole for it";
    EXPECT_EQ(sprite.DrawTexture(uv), own) << "made once";
    // At a corner of the page the edge is cut to the page.
    Sprite corner("c", page, {0, 6, 2, 2}, {0, 0}, {2, 2});
    corner.SetDrawnAlone(true);
    Texture* cut = corner.DrawTexture(uv);
    // Two pixels around x 0..1, y 6..7 leave columns 0..3 and rows 4..7 once cut. The sprite then
    // starts at the left edge, u 0, and ends at the bottom one, v 4 / 4 = 1.
    EXPECT_EQ(cut->Width(), 4);
    EXPECT_EQ(cut->Height(), 4);
    EXPECT_FLOAT_EQ(uv.x, 0);
    EXPECT_FLOAT_EQ(uv.w, 1);
}

TEST_F(TexturePageTest, DecodingAheadServesTheFrameAndKeepsNothingAfterIt) {
    auto page = Texture::Deferred("page", 12, 8, BigPng());
    Sprite sprite("s", page, {4, 3, 3, 2}, {0, 0}, {3, 2});
    sprite.SetDrawnAlone(true);
    Vec4 uv;
    Texture* own = sprite.DrawTexture(uv);
    Texture::BeginFrame();
    // A need names a texture and x, y, width and height; all zeros ask for the whole picture. An
    // entry with a null texture must do no harm.
    Texture::Prefetch({{own, 0, 0, 0, 0}, {page.get(), 1, 5, 6, 2}, {nullptr, 0, 0, 0, 0}}, 2);
    EXPECT_TRUE(own->HasPixels()) << "the whole picture to draw";
    EXPECT_FALSE(page->HasPixels()) << "only a rectangle of the page";
    std::vector<uint8_t> scratch;
    // Columns 2..4 and rows 5..6 lie within the prefetched columns 1..6 and rows 5..6, hence the
    // stride of 6 and the unused scratch buffer.
    const Texture::Region inside = page->ReadRegion(2, 5, 3, 2, scratch);
    EXPECT_TRUE(scratch.empty()) << "a rectangle inside the one decoded ahead is read from it";
    EXPECT_EQ(inside.stride, 6)
        << "the page's rows read for the sprite's own picture are not kept once it holds them";
    EXPECT_EQ(inside.origin[0], 200) << "pixel (2, 5) lies in the grey rows";
    ASSERT_NE(own->GetSDLTexture(offscreen.Get()), nullptr);
    EXPECT_FALSE(own->HasPixels()) << "decoding ahead is no read: the GPU copy holds them";
    Texture::ReleaseIdle(1);
    // The same rectangle as before, but now it has to be decoded into scratch, since ReleaseIdle
    // dropped the prefetched one.
    page->ReadRegion(2, 5, 3, 2, scratch);
    EXPECT_FALSE(scratch.empty()) << "the frame is over: the rectangle is decoded again";
}

TEST_F(TexturePageTest, ABakeReadsTheSameFromAPageInMemoryAndFromItsRectangles) {
    auto deferred = Texture::Deferred("page", 12, 8, BigPng());
    auto inMemory = Texture::FromEncoded("page", BigPng());
    ASSERT_TRUE(inMemory);
    // Sprites and material are built anew on each call, so the two bakes from the deferred page
    // share nothing here but that page.
    auto bake = [](const std::shared_ptr<Texture>& page, bool ahead) {
        Sprite sprite("part", page, {1, 4, 5, 3}, {0, 0}, {5, 3});
        Sprite key("part_sub", page, {6, 4, 5, 3}, {0, 0}, {5, 3});
        Material m(Material::ColorVariation);
        m.SetTexture("_Color1Tex", page);
        m.SetVector("_Color1TexAtlasOffset", {0, 0, 1, 1});
        m.SetVector("_Color1TexAtlasRect", sprite.UvBounds());
        m.SetTexture("_Color2Tex", page);
        // The mask sprite starts at x 6 and the drawn one at x 1, hence the offset of 5. Both take
        // rows 4 to 6, which are grey.
        m.SetVector("_Color2TexAtlasOffset", {5, 0, 1, 1});
        m.SetVector("_Color2TexAtlasRect", key.UvBounds());
        m.SetColor("_Color1", {1, 0, 0, 1});
        m.SetColor("_Color2", {0, 0, 1, 1});
        std::vector<Texture::Need> needs;
        MaterialBaker::CollectNeeds(sprite, m, needs);
        EXPECT_EQ(needs.size(), 3u) << "the sprite and both masks";
        if (ahead) Texture::Prefetch(needs, 2);
        auto baked = MaterialBaker::Bake(sprite, m);
        EXPECT_TRUE(baked);
        return baked ? baked->Pixels() : std::vector<uint8_t>();
    };
    const std::vector<uint8_t> want = bake(inMemory, false);
    // A failed bake returns an empty vector, and two empty results would compare equal below. The
    // size, 5 x 3 pixels of 4 bytes, rules that out.
    ASSERT_EQ(want.size(), 5u * 3 * 4);
    EXPECT_EQ(bake(deferred, false), want) << "rectangles decoded for the bake";
    EXPECT_FALSE(deferred->HasPixels());
    EXPECT_EQ(bake(deferred, true), want) << "rectangles decoded ahead";
    EXPECT_FALSE(deferred->HasPixels());
}

TEST_F(TexturePageTest, APageReadThroughItsReaderKeepsNoBytesAndReadsThemForEachDecode) {
    const std::string png = Png();
    int reads = 0;
    // The reader holds reads and png by reference, so both are declared before the page and
    // outlive it.
    auto page = Texture::Deferred("page", 4, 2, Texture::EncodedReader([&] {
                                      ++reads;
                                      return std::optional<std::string>(png);
                                  }));
    EXPECT_EQ(reads, 0) << "nothing is read before it is needed";
    EXPECT_EQ(page->AlphaAt(2, 1), 64);
    EXPECT_EQ(reads, 1);
    std::vector<uint8_t> scratch;
    // The first read left only alpha behind, so colours need the bytes again.
    const Texture::Region region = page->ReadRegion(3, 1, 1, 1, scratch);
    EXPECT_EQ(reads, 2) << "a rectangle reads the bytes again";
    EXPECT_EQ(
        (std::vector<int>{region.origin[0], region.origin[1], region.origin[2], region.origin[3]}),
        (std::vector<int>{30, 20, 7, 180}));
    Texture::BeginFrame();
    ASSERT_NE(page->GetSDLTexture(offscreen.Get()), nullptr);
    EXPECT_EQ(reads, 3);
    EXPECT_FALSE(page->HasPixels()) << "uploaded in a frame that read nothing else of it";

    Log::Clear();
    auto unreadable =
        Texture::Deferred("gone", 4, 2, Texture::EncodedReader([] { return std::nullopt; }));
    // Three rounds make six calls on a reader that yields nothing; each must still get alpha 0 or
    // a usable texture.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(unreadable->AlphaAt(1, 1), 0);
        EXPECT_NE(unreadable->GetSDLTexture(offscreen.Get()), nullptr);
    }
    EXPECT_EQ(Log::Count("Picture 'gone' could not be read"), 1) << "logged once, transparent";
}

}  // namespace
