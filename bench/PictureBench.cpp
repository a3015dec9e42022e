// Pictures of the studio: taking a picture (the studio canvas drawn off screen and read back)
// and encoding it as PNG through the picture writer's worker thread, at 1x (1920 x 1080) and at
// 2x (3840 x 2160), against libpng writing the same pixels on one thread with its own default
// settings (the game's encoder trades a sixth more bytes for a quicker deflate);
// and a studio frame while a 2x picture is being encoded against a frame with the writer idle,
// on the time that passes (the frame must not wait for the encoder).

#include <SDL.h>
#include <png.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/Comparison.h"
#include "bench/support/HiddenWindow.h"
#include "bench/support/ShippedContent.h"
#include "character/SampleCharacter.h"
#include "data/AssetLoader.h"
#include "data/BackgroundData.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Canvas.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/services/MainThreadDispatcher.h"
#include "pictures/PictureCapture.h"
#include "pictures/PictureWriter.h"
#include "pictures/RatioButton.h"
#include "scene/Background.h"
#include "scene/Entity.h"
#include "scene/MainCanvas.h"

using namespace engine;

namespace {

constexpr int ScreenW = 1920, ScreenH = 1080;
constexpr double EncodeTarget = 1.3;
constexpr double FrameTarget = 1.1;

// A studio of the shipped content: a background picture, objects and five sample characters.
struct Studio {
    bench::HiddenWindow window;
    Canvas* canvas = nullptr;
    std::vector<Node*> moving;
    int frame = 0;

    bool Build() {
        if (!window.Open(ScreenW, ScreenH)) return false;
        bench::OpenShippedContent();
        const nlohmann::json* layout = AssetLoader::GetUI("Background");
        if (!layout) return false;
        Node* root = Node::Create("MainCanvas");
        canvas = root->AddComponent<Canvas>();
        Node* backgroundNode = LayoutLoader::Instantiate(*layout, root, "Background");
        Node* characterRoot = Node::Create("CharacterRoot", root);
        characterRoot->Rect().SetSizeDelta({ScreenW, ScreenH});
        characterRoot->Rect().SetLocalScale({0.5f, 0.5f});
        Background* background = backgroundNode->GetComponent<Background>();
        MainCanvas* studio = root->AddComponent<MainCanvas>();
        studio->background = background;
        studio->characterRoot = characterRoot;
        background->Load(nullptr, true);
        if (const BackgroundData* picture = BackgroundData::Find(1500))
            background->SetBackgroundImage(*picture);
        int placed = 0;
        for (int i = 0; i < BackgroundData::Size() && placed < 30; ++i) {
            const BackgroundData* item = BackgroundData::At(i);
            if (item->BackgroundType == BackgroundType::BackgroundImage ||
                item->BackgroundType == BackgroundType::TextBox)
                continue;
            Entity* e = background->AddObject(*item, {1, 1, 1, 1});
            e->GetNode()->Rect().SetAnchoredPosition(
                {float((placed * 197) % 1700 - 850), float((placed * 113) % 900 - 450)});
            moving.push_back(e->GetNode());
            ++placed;
        }
        SaveDataCharacter sample = SampleCharacter::Record();
        for (int i = 0; i < 5; ++i) {
            sample.slotId = i + 1;
            Entity* e = studio->AddCharacter(sample);
            e->GetNode()->Rect().SetAnchoredPosition({-1500.0f + i * 700.0f, -200.0f});
            moving.push_back(e->GetNode());
        }
        World::Instance().RunUpdate();
        World::Instance().RunLateUpdate();
        Renderer::DrawFrame();
        return true;
    }

    // A frame in which everything placed moves a little.
    void Frame() {
        ++frame;
        for (Node* node : moving) {
            const Vec2 p = node->Rect().AnchoredPosition();
            node->Rect().SetAnchoredPosition({p.x + (frame % 2 ? 1.0f : -1.0f), p.y});
        }
        World::Instance().RunUpdate();
        World::Instance().RunLateUpdate();
        Renderer::DrawFrame();
        uint32_t pixel;
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(window.Get(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    }
};

void OnWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void OnFlush(png_structp) {}

// libpng alone: the RGBA rows written as an RGB PNG into memory, as the game's encoder does.
size_t PlainLibpng(const Texture& picture) {
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return 0;
    }
    png_set_write_fn(png, &out, &OnWrite, &OnFlush);
    png_set_IHDR(png, info, png_uint_32(picture.Width()), png_uint_32(picture.Height()), 8,
                 PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    const uint8_t* rows = picture.Pixels().data();
    for (int y = 0; y < picture.Height(); ++y)
        png_write_row(png, rows + size_t(y) * size_t(picture.Width()) * 4);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out.size();
}

// Takes the full-screen picture at `scale` and has the writer encode it; waits for the end.
void CaptureAndEncode(Studio& studio, PictureWriter& writer, int scale) {
    const PictureCapture::Cut cut =
        PictureCapture::For(RatioButton::FullScreen, ScreenW, ScreenH, scale);
    writer.Write(PictureCapture::Studio(*studio.canvas, cut, scale), PngEncoder::Channels::Rgb,
                 [](const std::vector<uint8_t>& png, std::string&) {
                     return std::optional<std::string>(std::to_string(png.size()));
                 },
                 {});
    writer.WaitIdle();
}

}  // namespace

int main() {
    if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Studio studio;
    if (!studio.Build()) {
        std::fprintf(stderr, "PictureBench: no renderer or packages\n");
        return 1;
    }
    std::printf("PictureBench: a studio of %zu placed entities (%s)\n", studio.moving.size(),
                studio.window.Name().c_str());
    MainThreadDispatcher dispatcher;
    PictureWriter writer(dispatcher);
    bool ok = true;
    for (int scale : {1, 2}) {
        const PictureCapture::Cut cut =
            PictureCapture::For(RatioButton::FullScreen, ScreenW, ScreenH, scale);
        std::shared_ptr<Texture> same = PictureCapture::Studio(*studio.canvas, cut, scale);
        if (!same) return 1;
        bench::Comparison encode("capture and encode at " + std::to_string(scale) + "x (" +
                                     std::to_string(cut.width) + "x" + std::to_string(cut.height) +
                                     ")",
                                 "libpng writing the same pixels, 1 thread", EncodeTarget);
        encode.Run(
            scale == 1 ? 11 : 5, [&] { CaptureAndEncode(studio, writer, scale); },
            [&] { PlainLibpng(*same); });
        ok = encode.Report() && ok;
        dispatcher.RunPending();
    }
    // A 2x picture is kept being encoded on the worker while the measured frames run.
    const PictureCapture::Cut big =
        PictureCapture::For(RatioButton::FullScreen, ScreenW, ScreenH, 2);
    std::shared_ptr<const Texture> busyPicture = PictureCapture::Studio(*studio.canvas, big, 2);
    const auto keepBusy = [&] {
        if (!writer.Busy())
            writer.Write(busyPicture, PngEncoder::Channels::Rgb,
                         [](const std::vector<uint8_t>&, std::string&) {
                             return std::optional<std::string>("discarded");
                         },
                         {});
    };
    // The sides are timed by hand: the writer's idle wait before a frame without an encode
    // must not count.
    const auto timed = [](const std::function<void()>& work) {
        const Uint64 start = SDL_GetPerformanceCounter();
        work();
        return double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency());
    };
    std::vector<double> during, idle;
    constexpr int Rounds = 61;
    for (int round = 0; round <= Rounds; ++round) {
        for (int side = 0; side < 2; ++side) {
            if ((side + round) % 2 == 0) {
                keepBusy();
                const double t = timed([&] { studio.Frame(); });
                if (round > 0) during.push_back(t);
            } else {
                writer.WaitIdle();
                const double t = timed([&] { studio.Frame(); });
                if (round > 0) idle.push_back(t);
            }
        }
    }
    const double duringMedian = bench::Comparison::Median(during);
    const double idleMedian = bench::Comparison::Median(idle);
    std::printf("studio frame while a 2x picture is encoded: median %.3f ms\n",
                duringMedian * 1000);
    std::printf("studio frame with the writer idle: median %.3f ms\n", idleMedian * 1000);
    std::printf("(%d rounds, sides alternated; wall time)\n", Rounds);
    const double ratio = idleMedian > 0 ? duringMedian / idleMedian : 0;
    std::printf("%s\n", bench::Comparison::VerdictLine(ratio, FrameTarget).c_str());
    ok = ratio <= FrameTarget && ok;
    writer.WaitIdle();
    dispatcher.RunPending();
    return ok ? 0 : 1;
}
