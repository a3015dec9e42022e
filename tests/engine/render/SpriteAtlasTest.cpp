/*
 * Checks how a sprite sheet in JSON and its PNG pages become sprites, and how AtlasRegistry hands
 * atlases out. The fixture keeps generated pages in a map, and Reader gives SpriteAtlas::Parse
 * access to them by image name. Page pixels encode their own position, which lets a test tell
 * whether the right pixel was read. The registry tests put a handler in place of the real loading,
 * answering either at once or later. Registry and log are shared static state, so both are cleared
 * before a test.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/render/AtlasRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/render/Texture.h"

using namespace engine;

namespace {

// PNG bytes of a w x h picture whose pixel (x, y) is (x, y, 7, 255).
std::string Png(int w, int h) {
    // RGBA32 means the bytes lie in memory as red, green, blue, alpha on any machine, which the
    // writes by index below rely on.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    auto* px = static_cast<uint8_t*>(s->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows are stepped by pitch, because SDL may pad a row beyond w * 4 bytes.
            uint8_t* p = px + y * s->pitch + x * 4;
            p[0] = static_cast<uint8_t>(x);
            p[1] = static_cast<uint8_t>(y);
            p[2] = 7;
            p[3] = 255;
        }
    // A name of this process's own: test cases run in parallel processes.
    const std::string path = ::testing::TempDir() + "/atlas_page_" + std::to_string(getpid()) +
                             "_" + std::to_string(w) + "x" + std::to_string(h) + ".png";
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    // Binary mode keeps the PNG bytes unchanged. The file is removed once its content is in
    // memory.
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::remove(path.c_str());
    return ss.str();
}

// Five frames, of which two are usable: a trimmed one on page 0 and an untrimmed one on page 1.
// "broken" lacks most of its numbers, "odd" has a string where rotated needs a boolean, and
// "elsewhere" names page 5 of a sheet with two pages.
const char* kSheet = R"({
  "frames": {
    "hair_front_001": {
      "frame": {"x": 2, "y": 4, "w": 30, "h": 40}, "rotated": false, "trimmed": true,
      "spriteSourceSize": {"x": 84, "y": 12, "w": 30, "h": 40},
      "sourceSize": {"w": 200, "h": 200}, "pivot": {"x": 0.5, "y": 0.5}, "page": 0
    },
    "button": {
      "frame": {"x": 40, "y": 0, "w": 24, "h": 24}, "rotated": false, "trimmed": false,
      "spriteSourceSize": {"x": 0, "y": 0, "w": 24, "h": 24},
      "sourceSize": {"w": 24, "h": 24}, "page": 1
    },
    "broken": {"frame": {"x": 1}},
    "odd": {"frame": {"x": 0, "y": 0, "w": 1, "h": 1}, "sourceSize": {"w": 1, "h": 1}, "rotated": "no"},
    "elsewhere": {"frame": {"x": 0, "y": 0, "w": 1, "h": 1}, "sourceSize": {"w": 1, "h": 1}, "page": 5}
  },
  "meta": {"scale": "0.5", "pages": [{"image": "T_0.png", "size": {"w": 64, "h": 128}},
                                     {"image": "T_1.png", "size": {"w": 64, "h": 64}}]}
})";

class SpriteAtlasTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::Clear();
        AtlasRegistry::Clear();
        pages["T_0.png"] = Png(64, 128);
        pages["T_1.png"] = Png(64, 64);
    }
    void TearDown() override { AtlasRegistry::Clear(); }
    // The reader looks in the map when it is called, so a page erased before Parse counts as
    // missing. It captures the fixture by pointer and must not outlive it.
    SpriteAtlas::PageReader Reader() {
        return [this](const std::string& image) -> std::optional<std::string> {
            auto it = pages.find(image);
            if (it == pages.end()) return std::nullopt;
            return it->second;
        };
    }
    std::map<std::string, std::string> pages;
};

TEST_F(SpriteAtlasTest, TrimmedSpriteHasRectTrimAndUvs) {
    auto atlas = SpriteAtlas::Parse("T", kSheet, Reader(), "T.json");
    ASSERT_TRUE(atlas);
    // The three bad frames are dropped without failing the sheet.
    EXPECT_EQ(atlas->SpriteCount(), 2u);
    auto s = atlas->GetSprite("hair_front_001");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->PageRect(), (engine::Rect{2, 4, 30, 40}));
    // The offset says where the packed 30x40 part sits in the untrimmed 200x200 picture, counted
    // from its top left.
    EXPECT_EQ(s->TrimOffset(), (Vec2{84, 12}));
    EXPECT_EQ(s->SourceSize(), (Vec2{200, 200}));
    EXPECT_EQ(s->PageSize(), (Vec2{64, 128}));
    EXPECT_TRUE(s->Trimmed());
    EXPECT_FLOAT_EQ(s->PixelScale(), 0.5f);
    // The order is left, right, top, bottom, not a corner and a size: 2 and 2 + 30 over the width
    // 64, then 4 and 4 + 40 over the height 128.
    const Vec4 uv = s->UvBounds();
    EXPECT_FLOAT_EQ(uv.x, 2.0f / 64);
    EXPECT_FLOAT_EQ(uv.y, 32.0f / 64);
    EXPECT_FLOAT_EQ(uv.z, 4.0f / 128);
    EXPECT_FLOAT_EQ(uv.w, 44.0f / 128);
    // The page pixels are there, top row first: pixel (2, 4) of the page.
    EXPECT_EQ(s->GetTexture()->Pixels()[(4 * 64 + 2) * 4 + 0], 2);
    // Pixel (2, 4) starts at byte (4 * 64 + 2) * 4 = 1032, and the next byte is green, which Png
    // set to y.
    EXPECT_EQ(s->GetTexture()->Pixels()[(4 * 64 + 2) * 4 + 1], 4);
    // Alpha through the untrimmed picture: inside the packed part opaque, outside transparent.
    EXPECT_FLOAT_EQ(s->AlphaAtNormalized({(84 + 15) / 200.0f, 1 - (12 + 20) / 200.0f}), 1.0f);
    // An x of 0.1 is column 20 of 200, left of the packed part that starts at 84, so the answer is
    // transparent without a page pixel behind it.
    EXPECT_FLOAT_EQ(s->AlphaAtNormalized({0.1f, 0.5f}), 0.0f);
    auto button = atlas->GetSprite("button");
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->Trimmed());
    EXPECT_EQ(button->GetTexture(), atlas->Pages()[1]);
    // Malformed frames and frames on missing pages are logged and skipped.
    EXPECT_TRUE(Log::Contains("frame 'broken' is malformed"));
    EXPECT_TRUE(Log::Contains("frame 'elsewhere' names page 5"));
    EXPECT_TRUE(Log::Contains("frame 'odd' is malformed and skipped"));
}

TEST_F(SpriteAtlasTest, BadSheetAndMissingPage) {
    // Text that is not JSON gives a null atlas and a log line.
    EXPECT_FALSE(SpriteAtlas::Parse("T", "{not json", Reader(), "T.json"));
    EXPECT_TRUE(Log::Contains("T.json: atlas sheet does not parse"));
    // Losing one page is not fatal: "button" goes with page 1, while the frame on page 0 stays
    // usable.
    pages.erase("T_1.png");
    auto atlas = SpriteAtlas::Parse("T", kSheet, Reader(), "T.json");
    ASSERT_TRUE(atlas);
    EXPECT_TRUE(Log::Contains("page 'T_1.png' is missing"));
    EXPECT_TRUE(atlas->GetSprite("hair_front_001"));
    EXPECT_FALSE(atlas->GetSprite("button"));
}

TEST_F(SpriteAtlasTest, FramesOffTheirPageOrWithoutSizeAreSkipped) {
    // Each frame on the 64x64 page; 1e39 does not fit a float and reads as infinite.
    const struct {
        // The inner fields of one frame, pasted into a sheet below. The first case fills the page
        // exactly and is kept; moved right by 1 it would end at 65 on a page 64 wide, and 60 + 5
        // in the third case goes over in height.
        const char* frame;
        // Decides both outcomes: a kept frame gives a sprite and no message, a rejected one the
        // reverse.
        bool kept;
    } cases[] = {
        {R"("frame": {"x": 0, "y": 0, "w": 64, "h": 64}, "sourceSize": {"w": 64, "h": 64})", true},
        {R"("frame": {"x": 1, "y": 0, "w": 64, "h": 64}, "sourceSize": {"w": 64, "h": 64})", false},
        {R"("frame": {"x": 0, "y": 60, "w": 4, "h": 5}, "sourceSize": {"w": 4, "h": 5})", false},
        {R"("frame": {"x": -1, "y": 0, "w": 4, "h": 4}, "sourceSize": {"w": 4, "h": 4})", false},
        {R"("frame": {"x": 0, "y": 0, "w": 0, "h": 4}, "sourceSize": {"w": 4, "h": 4})", false},
        {R"("frame": {"x": 0, "y": 1e39, "w": 2, "h": 2}, "sourceSize": {"w": 2, "h": 2})", false},
        {R"("frame": {"x": 0, "y": 0, "w": 2, "h": 2}, "sourceSize": {"w": 1e39, "h": 2})", false},
        {R"("frame": {"x": 0, "y": 0, "w": 2, "h": 2}, "sourceSize": {"w": 0, "h": 2})", false},
        {R"("frame": {"x": 0, "y": 0, "w": 2, "h": 2}, "sourceSize": {"w": 2, "h": 2},
            "spriteSourceSize": {"x": -1e39, "y": 0, "w": 2, "h": 2})",
         false},
        {R"("frame": {"x": 0, "y": 0, "w": 2, "h": 2}, "sourceSize": {"w": 2, "h": 2},
            "pivot": {"x": 1e39, "y": 0})",
         false},
    };
    for (const auto& c : cases) {
        Log::Clear();
        // The sheet lists one page without a size, so the 64x64 in the expected message has to
        // come from the PNG itself.
        const std::string sheet = std::string(R"({"frames": {"f": {)") + c.frame +
                                  R"(, "page": 0}}, "meta": {"pages": [{"image": "T_1.png"}]}})";
        auto atlas = SpriteAtlas::Parse("T", sheet, Reader(), "T.json");
        ASSERT_TRUE(atlas) << c.frame;
        auto sprite = atlas->GetSprite("f");
        EXPECT_EQ(sprite != nullptr, c.kept) << c.frame;
        EXPECT_EQ(Log::Contains("frame 'f' does not lie on its 64x64 page; skipped"), !c.kept)
            << c.frame;
        // What hit tests read stays on the page.
        if (sprite) EXPECT_FLOAT_EQ(sprite->AlphaAtNormalized({0.99f, 0.01f}), 1.0f);
    }
}

TEST_F(SpriteAtlasTest, RegistryAsksTheHandlerOnceAndLogsMisses) {
    int requests = 0;
    // Answers inside the call, so the first GetSprite can already return a sprite. The lambda
    // refers to locals of this test and must not be called after it ends.
    AtlasRegistry::SetRequestHandler([&](const std::string& name, AtlasRegistry::Callback cb) {
        ++requests;
        cb(name == "T" ? SpriteAtlas::Parse("T", kSheet, Reader(), "T.json") : nullptr);
    });
    EXPECT_TRUE(AtlasRegistry::GetSprite("T", "button"));
    EXPECT_TRUE(AtlasRegistry::GetSprite("T", "hair_front_001"));
    // The second lookup is served from the atlas already registered, without asking the handler
    // again.
    EXPECT_EQ(requests, 1);
    Log::Clear();
    EXPECT_FALSE(AtlasRegistry::GetSprite("T", "nothing"));
    EXPECT_EQ(Log::Count("Sprite 'nothing' is missing in atlas 'T'"), 1);
    // The handler answers null for this name, which has to be reported as a missing atlas, not as
    // a missing sprite.
    EXPECT_FALSE(AtlasRegistry::GetSprite("Nope", "x"));
    EXPECT_EQ(Log::Count("Atlas 'Nope' is not available"), 1);
}

TEST_F(SpriteAtlasTest, RegistryAnswersLateRequestsWhenTheHandlerDoes) {
    // Keeps the callback so that the test can answer when it chooses, as a slow load would.
    AtlasRegistry::Callback pending;
    AtlasRegistry::SetRequestHandler(
        [&](const std::string&, AtlasRegistry::Callback cb) { pending = std::move(cb); });
    std::shared_ptr<SpriteAtlas> got1, got2;
    AtlasRegistry::RequestAtlas("T", [&](auto a) { got1 = a; });
    AtlasRegistry::RequestAtlas("T", [&](auto a) { got2 = a; });
    // While the request is open, GetAtlas gives null instead of waiting.
    EXPECT_FALSE(AtlasRegistry::GetAtlas("T"));
    ASSERT_TRUE(pending);
    // One answer has to serve both waiting requests, with the same atlas object, and also leave it
    // registered for later lookups.
    pending(SpriteAtlas::Parse("T", kSheet, Reader(), "T.json"));
    EXPECT_TRUE(got1);
    EXPECT_EQ(got1, got2);
    EXPECT_EQ(AtlasRegistry::GetAtlas("T"), got1);
}

}  // namespace
