// Frame cost of the story's typing: the friendship popup built from the shipped layout (the
// garden, the dressed NPC, the bar and the talk bubble) shows a 300-character rich-text line
// typed one step per frame, against frames that show the finished line. Judged on the main
// thread's processor time, as the other frame benchmarks are. Then 100 different lines are typed
// to their end, and the texts' shared picture cache may hold no more entries for them than one
// line has steps.

#include <SDL.h>

#include <cstdio>
#include <string>

#include "bench/support/Comparison.h"
#include "bench/support/HiddenWindow.h"
#include "bench/support/ShippedContent.h"
#include "data/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasScaler.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Text.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "friendship/Friendship.h"
#include "friendship/FriendshipTextBubble.h"
#include "friendship/TextTyping.h"
#include "persistence/SaveData.h"

using namespace engine;

namespace {

constexpr int ScreenW = 1920, ScreenH = 1080;
constexpr double FrameTarget = 1.25;
constexpr int LineCount = 100;

// A line of at least 300 characters with colour, bold and italic tags, `variant` making it
// differ from the others.
std::string RichLine(int variant) {
    const std::string piece =
        "Did you know each colour has a story? <color=#3f9a5c><b>Green</b></color> is for "
        "<i>new beginnings</i>, and <color=#e0609a>pink</color> makes me hum. ";
    std::string line = std::to_string(variant) + ". ";
    while (RichText::Strip(line).size() < 300) line += piece;
    return line;
}

struct StoryScene {
    bench::HiddenWindow window;
    SDL_Renderer* renderer = nullptr;
    Text* npcText = nullptr;
    std::string line = RichLine(0);
    TextTyping typing{line, 1};

    bool Build() {
        if (!window.Open(ScreenW, ScreenH)) return false;
        renderer = window.Get();
        bench::OpenShippedContent();
        const nlohmann::json* layout = AssetLoader::GetUI("Friendship");
        if (!layout) return false;
        Node* root = Node::Create("PopupCanvas");
        root->AddComponent<Canvas>();
        auto* scaler = root->AddComponent<CanvasScaler>();
        scaler->SetReferenceResolution({1920, 1080});
        scaler->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
        Node* popupNode = LayoutLoader::Instantiate(*layout, root, "Friendship");
        Friendship* popup = popupNode ? popupNode->GetComponent<Friendship>() : nullptr;
        if (!popup || !popup->textBubble || !popup->textBubble->npcText) return false;
        popupNode->SetActive(true);
        popup->SetNpc();
        npcText = popup->textBubble->npcText;
        Frame();
        return true;
    }

    void Frame() {
        World::Instance().RunUpdate();
        World::Instance().RunLateUpdate();
        Renderer::DrawFrame();
        uint32_t pixel;
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    }

    // One typing step of the line, starting it again once it is finished.
    void TypingFrame() {
        if (typing.Finished()) typing = TextTyping(line, 1);
        npcText->SetTypedText(typing.Step(), line);
        Frame();
    }

    // The finished line, as it stays once typed.
    void FinishedFrame() {
        npcText->SetTypedText(line, line);
        Frame();
    }
};

}  // namespace

int main() {
    if (!SDL_getenv("SDL_VIDEODRIVER")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    static StoryScene s;
    if (!s.Build()) {
        std::fprintf(stderr, "TypingBench: no renderer, packages or story layout\n");
        return 1;
    }
    std::printf("TypingBench: a line of %zu characters (%s)\n", RichText::Strip(s.line).size(),
                s.window.Name().c_str());
    bench::Comparison frames("frame with a typing step", "frame with the finished line",
                             FrameTarget, bench::Comparison::Clock::ThreadCpu);
    frames.Run(
        60, [&] { s.TypingFrame(); }, [&] { s.FinishedFrame(); });
    const bool framesOk = frames.Report();

    // The lines are drawn into a pass of their own (no frame, no read-back), which renders
    // their pictures as a frame would.
    const size_t before = Text::CachedPictureCount();
    size_t steps = 0;
    RenderContext pass(nullptr,
                       RenderContext::ViewTransform({0, 0, ScreenW, ScreenH}, {ScreenW, ScreenH}));
    for (int n = 1; n <= LineCount; ++n) {
        s.line = RichLine(n);
        TextTyping typing(s.line, 1);
        steps = 0;
        while (!typing.Finished()) {
            s.npcText->SetTypedText(typing.Step(), s.line);
            s.npcText->Draw(pass);
            ++steps;
        }
    }
    const size_t grown = Text::CachedPictureCount() - std::min(before, Text::CachedPictureCount());
    std::printf("after %d lines the text cache holds %zu more pictures; one line has %zu steps\n",
                LineCount, grown, steps);
    const double share = steps > 0 ? static_cast<double>(grown) / static_cast<double>(steps) : 1;
    std::printf("text cache after %d lines: %s\n", LineCount,
                bench::Comparison::VerdictLine(share, 1).c_str());
    return framesOk && share <= 1 ? 0 : 1;
}
