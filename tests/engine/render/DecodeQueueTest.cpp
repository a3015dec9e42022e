#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "engine/core/Log.h"
#include "engine/render/Canvas.h"
#include "engine/render/DecodeQueue.h"
#include "engine/render/Image.h"
#include "engine/render/RectMask2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "support/RenderTestSupport.h"

using namespace engine;

namespace {

// PNG bytes of a 4 x 2 picture of one opaque colour.
std::string Png(int r, int g, int b) {
    Texture picture("source", 4, 2, {});
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) rendertest::SetPixel(picture, x, y, r, g, b, 255);
    const std::string path =
        ::testing::TempDir() + "/decode_queue_" + std::to_string(getpid()) + ".png";
    EXPECT_TRUE(Renderer::SavePng(picture, path));
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::remove(path.c_str());
    return bytes.str();
}

// Encoded bytes that are handed out only once the test opens the gate, counting the reads.
struct Gate {
    std::string bytes;
    std::mutex mutex;
    std::condition_variable changed;
    bool open = false;
    std::atomic<int> reads{0};
    std::atomic<bool> entered{false};

    Texture::EncodedReader Reader() {
        return [this]() -> std::optional<std::string> {
            entered = true;
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return open; });
            ++reads;
            return bytes;
        };
    }
    void Open() {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
    void WaitEntered() {
        while (!entered) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
};

class DecodeQueueTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::Clear();
        World::Reset();
        Screen::SetSize(320, 180);
        if (!offscreen.Get()) GTEST_SKIP() << "no renderer on this machine";
        Renderer::Init(offscreen.Get());
        canvas = Node::Create("Canvas");
        canvas->AddComponent<Canvas>();
    }
    void TearDown() override {
        Renderer::SetDecodeInBackground(false);
        World::Reset();
        Renderer::Shutdown();
        Screen::SetSize(1920, 1080);
    }

    // A node covering the world rectangle r under `parent`.
    static Node* Box(Node* parent, engine::Rect r) {
        Node* n = Node::Create("Box", parent);
        n->Rect().SetAnchorMin({0, 0});
        n->Rect().SetAnchorMax({0, 0});
        n->Rect().SetPivot({0, 0});
        n->Rect().SetAnchoredPosition({r.x, r.y});
        n->Rect().SetSizeDelta({r.width, r.height});
        return n;
    }
    // An image of `page` covering r under `parent`.
    static void Picture(Node* parent, engine::Rect r, std::shared_ptr<Texture> page) {
        Box(parent, r)->AddComponent<Image>()->SetSprite(Sprite::FromTexture(std::move(page)));
    }

    rendertest::OffscreenRenderer offscreen{320, 180};
    Node* canvas = nullptr;
};

TEST_F(DecodeQueueTest, PicturesDecodeOnWorkersAndATextureGoingAwayWaitsForItsDecode) {
    Gate gate;
    gate.bytes = Png(10, 200, 30);
    auto page = Texture::Deferred("page", 4, 2, gate.Reader());
    DecodeQueue::Request(*page);
    DecodeQueue::Request(*page);
    gate.WaitEntered();
    EXPECT_TRUE(DecodeQueue::Pending(*page));
    EXPECT_FALSE(page->DrawableNow()) << "being decoded on a worker";
    gate.Open();
    DecodeQueue::WaitIdle();
    EXPECT_FALSE(DecodeQueue::Pending(*page));
    EXPECT_TRUE(page->DrawableNow());
    EXPECT_EQ(gate.reads, 1) << "asked twice, decoded once";
    // The end of the frame the decode finished in keeps it for the next frame to draw.
    Texture::ReleaseIdle(1);
    EXPECT_TRUE(page->HasPixels()) << "kept for the frame after the decode";
    EXPECT_EQ(rendertest::PixelAt(*page, 3, 1), (std::vector<int>{10, 200, 30, 255}));

    Gate slow;
    slow.bytes = Png(1, 2, 3);
    auto going = Texture::Deferred("going", 4, 2, slow.Reader());
    DecodeQueue::Request(*going);
    slow.WaitEntered();
    std::thread opener([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        slow.Open();
    });
    going.reset();  // waits for the decode in progress instead of leaving it a freed texture
    opener.join();
    EXPECT_EQ(slow.reads, 1);
}

TEST_F(DecodeQueueTest, ListRowsWaitForTheirPicturesWithoutHoldingUpFramesOnceTheListIsShown) {
    Renderer::SetDecodeInBackground(true);
    Node* list = Box(canvas, {0, 0, 160, 180});
    list->AddComponent<RectMask2D>();
    auto first = Texture::Deferred("first", 4, 2, Png(255, 0, 0));
    Picture(list, {0, 0, 160, 90}, first);
    Renderer::DrawFrame();
    EXPECT_TRUE(first->HasSDLTexture()) << "the first frame of a list waits for all of it";

    // A row scrolled into view: its picture decodes on a worker while frames go on.
    Gate gate;
    gate.bytes = Png(0, 0, 255);
    auto row = Texture::Deferred("row", 4, 2, gate.Reader());
    Picture(list, {0, 90, 160, 90}, row);
    // Outside any list, a new picture is drawn in its first frame.
    auto outside = Texture::Deferred("outside", 4, 2, Png(0, 255, 0));
    Picture(canvas, {160, 0, 160, 180}, outside);
    Renderer::DrawFrame();
    gate.WaitEntered();
    EXPECT_FALSE(row->HasSDLTexture()) << "the frame went on without the row";
    EXPECT_TRUE(outside->HasSDLTexture());
    EXPECT_TRUE(first->HasSDLTexture());
    gate.Open();
    DecodeQueue::WaitIdle();
    Renderer::DrawFrame();
    EXPECT_TRUE(row->HasSDLTexture()) << "drawn in the frame after its decode";

    // Screenshots and captures draw every row, waiting for what is not decoded.
    auto late = Texture::Deferred("late", 4, 2, Png(255, 255, 0));
    Picture(list, {0, 0, 80, 45}, late);
    Renderer::CaptureRequest request;
    request.width = 320;
    request.height = 180;
    auto shot = Renderer::Capture(request);
    ASSERT_TRUE(shot);
    const std::vector<int> pixel = rendertest::PixelAt(*shot, 40, 160);
    EXPECT_NEAR(pixel[0], 255, 3);
    EXPECT_NEAR(pixel[1], 255, 3);
    EXPECT_NEAR(pixel[2], 0, 3);
}

}  // namespace
