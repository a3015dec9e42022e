#include "engine/render/Renderer.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <thread>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/render/Canvas.h"
#include "engine/render/DecodeQueue.h"
#include "engine/render/Graphic.h"
#include "engine/render/PngWriter.h"
#include "engine/render/RectMask2D.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RichText.h"
#include "engine/render/Screen.h"
#include "engine/render/Text.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

struct Renderer::State {
    SDL_Renderer* renderer = nullptr;
    uint64_t generation = 1;
    std::string overlayText;
    std::shared_ptr<Texture> overlayTexture;
    std::string overlayRenderedFor;
    int overlayPixelSize = 0;
    Color clearColor{0, 0, 0, 1};
    int lastDrawCalls = 0;
    bool decodeInBackground = false;
    // The masks whose graphics the last full frame and this one drew (or left to wait).
    std::unordered_set<const RectMask2D*> maskedLastFrame;
    std::unordered_set<const RectMask2D*> maskedThisFrame;
    // The fingerprint of the last frame drawn for the screen, none when it must be drawn again.
    std::optional<uint64_t> drawnFrame;
};

Renderer::State& Renderer::Get() {
    static State state;
    return state;
}

void Renderer::Init(SDL_Renderer* renderer) {
    State& s = Get();
    s.renderer = renderer;
    ++s.generation;
    s.maskedLastFrame.clear();
    s.drawnFrame.reset();
}

void Renderer::Shutdown() {
    State& s = Get();
    s.renderer = nullptr;
    ++s.generation;
    s.maskedLastFrame.clear();
    s.drawnFrame.reset();
}

void Renderer::ForgetDrawnFrame() {
    Get().drawnFrame.reset();
}

SDL_Renderer* Renderer::Current() {
    return Get().renderer;
}
uint64_t Renderer::Generation() {
    return Get().generation;
}
void Renderer::SetOverlayText(std::string text) {
    Get().overlayText = std::move(text);
}
const std::string& Renderer::OverlayText() {
    return Get().overlayText;
}
void Renderer::SetClearColor(const Color& c) {
    Get().clearColor = c;
}
void Renderer::SetDecodeInBackground(bool on) {
    Get().decodeInBackground = on;
}
int Renderer::LastDrawCalls() {
    return Get().lastDrawCalls;
}

namespace {

// True when `needs` are whole pictures only, some of them not ready to draw; those are queued.
bool QueueUnready(const std::vector<Texture::Need>& needs) {
    for (const Texture::Need& need : needs)
        if (need.w > 0) return false;
    bool waiting = false;
    for (const Texture::Need& need : needs) {
        if (need.texture->DrawableNow()) continue;
        DecodeQueue::Request(*need.texture);
        waiting = true;
    }
    return waiting;
}

}  // namespace

int Renderer::DecodeThreads() {
    // Asking the system costs a call into it; the answer does not change while the app runs.
    static const int threads =
        std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, MaxDecodeThreads);
    return threads;
}

void Renderer::DrawGraphics(RenderContext& context, const std::vector<Canvas::DrawItem>& items,
                            const Rect& view, float targetH, bool overlay, bool onScreen) {
    State& s = Get();
    // A full frame counts for releasing the GPU copies of atlas pages no screen draws any more.
    if (overlay) Texture::BeginFrame();
    // The draw list leaves out graphics that lie wholly outside their clip (rows of a scrolled
    // list); transparent ones draw nothing and need nothing either. What the others read of
    // pictures not in memory is decoded first, side by side.
    std::vector<bool> drawn;
    drawn.reserve(items.size());
    std::vector<Texture::Need> needs;
    // Rows of a list whose viewport was shown in the last full frame wait for whole pictures
    // that are not in memory on worker threads; the first frame of a list waits for everything
    // it draws.
    const bool background = onScreen && s.decodeInBackground;
    std::vector<Texture::Need> own;
    const RectMask2D* noted = nullptr;
    for (const Canvas::DrawItem& item : items) {
        Graphic* g = item.graphic;
        drawn.push_back(g->DrawColor().a > 0);
        if (!drawn.back()) continue;
        const RectMask2D* mask = background ? item.outermostMask : nullptr;
        if (!mask) {
            g->CollectNeeds(needs);
            continue;
        }
        // Graphics under one list come one after another: the list is noted once per run.
        if (mask != noted) s.maskedThisFrame.insert(noted = mask);
        own.clear();
        g->CollectNeeds(own);
        if (s.maskedLastFrame.count(mask) && QueueUnready(own))
            drawn.back() = false;
        else
            needs.insert(needs.end(), own.begin(), own.end());
    }
    if (overlay) {
        s.maskedLastFrame.swap(s.maskedThisFrame);
        s.maskedThisFrame.clear();
    }
    Texture::Prefetch(needs, DecodeThreads());
    for (size_t i = 0; i < items.size(); ++i) {
        if (!drawn[i]) continue;
        context.SetClip(items[i].clip);
        items[i].graphic->Draw(context);
    }
    context.SetClip(std::nullopt);
    if (overlay && !s.overlayText.empty()) {
        // A toast: light text on a dark box near the bottom centre, sized for the screen height
        // (36 px text on a 1080 px screen).
        const float scale = view.height > 0 ? targetH / view.height : 1;
        const float unit = view.height / 1080.0f;
        const int pixelSize = std::max(8, static_cast<int>(36 * unit * scale + 0.5f));
        if (s.overlayRenderedFor != s.overlayText || s.overlayPixelSize != pixelSize ||
            !s.overlayTexture) {
            TextLayout::Style style;
            style.fontPath = Text::FontPath(false);
            style.pixelSize = pixelSize;
            style.color = {1, 1, 1, 1};
            style.wrapWidth = view.width * 0.8f * scale;
            style.alignX = 0.5f;
            s.overlayTexture = TextLayout::Render(RichText::Parse(s.overlayText, false), style);
            s.overlayRenderedFor = s.overlayText;
            s.overlayPixelSize = pixelSize;
        }
        if (s.overlayTexture) {
            const float w = s.overlayTexture->Width() / scale,
                        h = s.overlayTexture->Height() / scale;
            const float pad = 24 * unit;
            const float cx = view.x + view.width / 2, y = view.y + view.height * 0.12f;
            const Vec2 box[4] = {{cx - w / 2 - pad, y - pad},
                                 {cx - w / 2 - pad, y + h + pad},
                                 {cx + w / 2 + pad, y + h + pad},
                                 {cx + w / 2 + pad, y - pad}};
            context.DrawQuad(nullptr, SDL_BLENDMODE_BLEND, box, 0, 0, 0, 0,
                             {0.1f, 0.1f, 0.12f, 0.85f});
            const Vec2 q[4] = {
                {cx - w / 2, y}, {cx - w / 2, y + h}, {cx + w / 2, y + h}, {cx + w / 2, y}};
            context.DrawQuad(s.overlayTexture.get(), SDL_BLENDMODE_BLEND, q, 0, 1, 0, 1,
                             {1, 1, 1, 1});
        }
    }
    context.Flush();
}

void Renderer::Clear(SDL_Renderer* renderer, const Color& c) {
    SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(c.r * 255), static_cast<Uint8>(c.g * 255),
                           static_cast<Uint8>(c.b * 255), static_cast<Uint8>(c.a * 255));
    SDL_RenderClear(renderer);
}

bool Renderer::DrawScreen(bool always) {
    State& s = Get();
    if (!s.renderer) return false;
    const float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
    RenderContext context(s.renderer, RenderContext::ViewTransform({0, 0, w, h}, {w, h}), true);
    DrawGraphics(context, Canvas::DrawList({}, {}), {0, 0, w, h}, h, true, true);
    // The screen's size and colour are part of what the frame shows.
    uint64_t fingerprint = context.Fingerprint();
    for (const float v : {w, h, s.clearColor.r, s.clearColor.g, s.clearColor.b, s.clearColor.a}) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        fingerprint = (fingerprint ^ bits) * 1099511628211ull;
    }
    const bool draw = always || s.drawnFrame != fingerprint;
    if (draw) {
        Clear(s.renderer, s.clearColor);
        context.Submit();
        s.drawnFrame = fingerprint;
        s.lastDrawCalls = context.DrawCalls();
    }
    // The pictures the frame drew are released only after they went to SDL.
    Texture::ReleaseIdle(1);
    return draw;
}

void Renderer::DrawFrame() {
    DrawScreen(true);
}

bool Renderer::DrawFrameIfChanged() {
    return DrawScreen(false);
}

void Renderer::Present() {
    if (SDL_Renderer* r = Get().renderer) SDL_RenderPresent(r);
}

bool Renderer::RenderOffscreen(const CaptureRequest& request, const BandReader& band) {
    State& s = Get();
    if (!s.renderer) {
        Log::Error("Capture needs a renderer");
        return false;
    }
    if (request.width <= 0 || request.height <= 0) {
        Log::ErrorF("Capture size {}x{} is not valid", request.width, request.height);
        return false;
    }
    SDL_Texture* target =
        SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET,
                          request.width, request.height);
    if (!target) {
        Log::ErrorF("Capture target {}x{} could not be made: {}", request.width, request.height,
                    SDL_GetError());
        return false;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(s.renderer);
    SDL_SetRenderTarget(s.renderer, target);
    Clear(s.renderer, request.clearColor);
    const Rect view = request.source.value_or(
        Rect{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())});
    const bool whole = request.only.empty() && request.hidden.empty();
    {
        const Vec2 target{static_cast<float>(request.width), static_cast<float>(request.height)};
        RenderContext context(s.renderer, RenderContext::ViewTransform(view, target));
        DrawGraphics(context, Canvas::DrawList(request.only, request.hidden), view, target.y, whole,
                     false);
        s.lastDrawCalls = context.DrawCalls();
    }
    if (whole) Texture::ReleaseIdle(1);
    // Read back a band of rows at a time: the renderer reads through a buffer of what is asked.
    std::vector<uint8_t> rows(static_cast<size_t>(request.width) * BandRows * 4);
    bool ok = true;
    for (int y = 0; y < request.height && ok; y += BandRows) {
        const int count = std::min(BandRows, request.height - y);
        const SDL_Rect rect{0, y, request.width, count};
        if (SDL_RenderReadPixels(s.renderer, &rect, SDL_PIXELFORMAT_RGBA32, rows.data(),
                                 request.width * 4) != 0) {
            Log::ErrorF("Capture could not be read back: {}", SDL_GetError());
            ok = false;
        } else {
            ok = band(rows.data(), y, count);
        }
    }
    SDL_SetRenderTarget(s.renderer, previous);
    SDL_DestroyTexture(target);
    return ok;
}

std::shared_ptr<Texture> Renderer::Capture(const CaptureRequest& request) {
    std::vector<uint8_t> pixels;
    const bool ok = RenderOffscreen(request, [&](const uint8_t* rows, int y, int count) {
        if (pixels.empty()) pixels.resize(static_cast<size_t>(request.width) * request.height * 4);
        std::copy_n(rows, static_cast<size_t>(request.width) * count * 4,
                    pixels.data() + static_cast<size_t>(y) * request.width * 4);
        return true;
    });
    if (!ok) return nullptr;
    return std::make_shared<Texture>("Capture", request.width, request.height, std::move(pixels));
}

bool Renderer::SavePng(const Texture& texture, const std::string& path) {
    PngWriter writer;
    if (!writer.Open(path, texture.Width(), texture.Height()) ||
        !writer.WriteRows(texture.Pixels().data(), texture.Height()) || !writer.Finish()) {
        Log::ErrorF("Picture '{}' could not be written: {}", path, writer.Error());
        return false;
    }
    return true;
}

bool Renderer::Screenshot(const std::string& path) {
    CaptureRequest request;
    request.width = Screen::Width();
    request.height = Screen::Height();
    request.clearColor = Get().clearColor;
    // The rows go to the file as they are read back: the screen is never in memory twice.
    PngWriter writer;
    if (!writer.Open(path, request.width, request.height)) {
        Log::ErrorF("Screenshot '{}' could not be written: {}", path, writer.Error());
        return false;
    }
    const bool drawn = RenderOffscreen(request, [&](const uint8_t* rows, int, int count) {
        return writer.WriteRows(rows, count);
    });
    if (!drawn || !writer.Finish()) {
        Log::ErrorF("Screenshot '{}' could not be taken: {}", path,
                    writer.Error().empty() ? "nothing was drawn" : writer.Error());
        return false;
    }
    return true;
}

}  // namespace engine
