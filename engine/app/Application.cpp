#include "engine/app/Application.h"

#include <SDL_image.h>
#include <SDL_ttf.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/render/DecodeQueue.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Time.h"
#include "engine/scene/World.h"
#include "engine/services/Services.h"
#include "engine/tween/TweenManager.h"
#include "engine/widgets/LayoutRebuilder.h"

namespace engine {

Application& Application::Instance() {
    static Application app;
    return app;
}

bool Application::Init(const AppOptions& opts) {
    options = opts;
    // Pictures come and go in blocks of megabytes. By default the C library raises its threshold
    // for giving memory straight from the system to the largest block freed so far, so after the
    // first freed page every later page lands on the heap and its memory stays with the process
    // once freed. A fixed threshold keeps large blocks separate and returns them when freed.
    mallopt(M_MMAP_THRESHOLD, LargeBlockBytes);
    if (options.headless) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    // Naming the driver leaves SDL's draw batching off unless it is asked for; everything here is
    // drawn through SDL's renderer, so batched draws are safe.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // The window manager's close asks the app first (RequestClose) instead of quitting SDL.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        Log::ErrorF("SDL could not start: {}", SDL_GetError());
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        Log::WarningF("Audio is unavailable: {}", SDL_GetError());
    if (TTF_Init() != 0) Log::ErrorF("Fonts are unavailable: {}", TTF_GetError());
    IMG_Init(IMG_INIT_PNG);

    placement = {options.headless ? options.width : options.windowWidth,
                 options.headless ? options.height : options.windowHeight, options.fullscreen};
    if (!options.headless) {
        if (options.rememberPlacement)
            placement = WindowPlacement::Load(Services::Get().Prefs(), placement);
        std::vector<WindowPlacement::Area> displays;
        for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i)
            if (SDL_Rect r{}; SDL_GetDisplayUsableBounds(i, &r) == 0)
                displays.push_back({r.x, r.y, r.w, r.h});
        placement = placement.Bounded(displays, options.minWindowWidth, options.minWindowHeight);
    }
    const Uint32 flags = options.headless
                             ? 0
                             : (SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                                (placement.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    const int x = placement.hasPosition ? placement.x : SDL_WINDOWPOS_CENTERED_DISPLAY(0);
    const int y = placement.hasPosition ? placement.y : SDL_WINDOWPOS_CENTERED_DISPLAY(0);
    window =
        SDL_CreateWindow(options.title.c_str(), x, y, placement.width, placement.height, flags);
    if (!window) {
        Log::ErrorF("The window could not be made: {}", SDL_GetError());
        return false;
    }
    if (!options.headless)
        SDL_SetWindowMinimumSize(window, options.minWindowWidth, options.minWindowHeight);
    // A window presents at most once per display refresh.
    const Uint32 vsync = options.headless ? 0 : SDL_RENDERER_PRESENTVSYNC;
    renderer = SDL_CreateRenderer(window, -1,
                                  SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | vsync);
    if (!renderer) {
        Log::WarningF("No GL renderer ({}); drawing in software", SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1,
                                      SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE | vsync);
    }
    if (!renderer) {
        Log::ErrorF("No renderer could be made: {}", SDL_GetError());
        return false;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    graphicsDescription = info.name;
    if (const char* gl = SDL_GetHint(SDL_HINT_RENDER_DRIVER); gl && graphicsDescription == gl) {
        graphicsDescription = std::string("OpenGL ES 2.0 (") + info.name + ")";
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    if (options.headless) {
        SDL_RenderSetLogicalSize(renderer, options.width, options.height);
        Screen::SetSize(options.width, options.height);
    } else {
        FollowWindowSize();
    }
    World::Instance().SetDeterministicLoads(options.headless);
    Input::Reset();
    EventSystem::Reset();
    Renderer::Init(renderer);
    // In a window, list rows scrolled into view do not hold up frames for their pictures.
    Renderer::SetDecodeInBackground(!options.headless);
    Renderer::SetClearColor(options.letterbox);
    AudioSystem::Init();
    if (!options.headless) {
        ReadRefreshRate();
        // A task posted from another thread wakes a resting loop.
        Services::Get().dispatcher.SetWakeHandler([] {
            SDL_Event wake{};
            wake.type = SDL_USEREVENT;
            SDL_PushEvent(&wake);
        });
    }
    lastCounter = frameStartCounter = SDL_GetPerformanceCounter();
    restedCounts = 0;
    nextFrameAt = 0;
    forceDraw = true;
    quitRequested = false;
    return true;
}

void Application::Shutdown() {
    Services::Get().dispatcher.SetWakeHandler(nullptr);
    World::Reset();
    TweenManager::Clear();
    AudioSystem::Shutdown();
    Renderer::Shutdown();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    renderer = nullptr;
    window = nullptr;
    IMG_Quit();
    TTF_Quit();
    SDL_Quit();
}

// Only tells the world; it neither ends the loop nor releases anything, so it belongs before
// Shutdown, which resets the world.
void Application::NotifyQuit() {
    World::Instance().BroadcastQuit();
}

void Application::SetFocus(bool focus) {
    // Repeated focus events stop here, so the world hears only of changes.
    if (focus == hasFocus) return;
    hasFocus = focus;
    World::Instance().BroadcastFocus(focus);
}

void Application::RequestClose() {
    // A guard may remove itself while it answers.
    const auto guards = closeGuards;
    for (const auto& [token, guard] : guards)
        if (guard && !guard()) {
            Log::Info("Close requested: asking first");
            return;
        }
    Log::Info("Close requested: quitting");
    quitRequested = true;
}

int Application::AddCloseGuard(CloseGuard guard) {
    closeGuards.emplace_back(nextGuardToken, std::move(guard));
    return nextGuardToken++;
}

void Application::RemoveCloseGuard(int token) {
    std::erase_if(closeGuards, [token](const auto& entry) { return entry.first == token; });
}

bool Application::PumpEvents() {
    Input::BeginFrame();
    bool any = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        any = true;
        Input::HandleEvent(e);
        switch (e.type) {
            case SDL_QUIT:
                // A signal or the session ending: there is no one to ask.
                quitRequested = true;
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) ToggleFullscreen();
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                forceDraw = true;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        SetFocus(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        SetFocus(false);
                        break;
                    case SDL_WINDOWEVENT_CLOSE:
                        RequestClose();
                        break;
                    case SDL_WINDOWEVENT_SHOWN:
                        // The hints SDL gives the window manager before the window is mapped
                        // lose the minimum size; given again, it stays.
                        SDL_SetWindowMinimumSize(window, options.minWindowWidth,
                                                 options.minWindowHeight);
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                        forceDraw = true;
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        KeepMinimumSize();
                        FollowWindowSize();
                        RememberPlacement();
                        forceDraw = true;
                        break;
                    case SDL_WINDOWEVENT_MOVED:
                        RememberPlacement();
                        break;
                    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                        ReadRefreshRate();
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
    return any;
}

void Application::ReadRefreshRate() {
    SDL_DisplayMode mode{};
    const int display = window ? SDL_GetWindowDisplayIndex(window) : 0;
    refreshRate =
        SDL_GetCurrentDisplayMode(std::max(display, 0), &mode) == 0 && mode.refresh_rate > 0
            ? mode.refresh_rate
            : DefaultRefreshRate;
}

// Each side is raised on its own: with a minimum of 960 by 540, a window of 800 by 700 becomes 960
// by 700. The size event this causes finds both sides large enough and does nothing.
void Application::KeepMinimumSize() {
    if (options.headless || !window) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    // Not every window manager honours the size hints; a smaller window is grown back.
    if (w < options.minWindowWidth || h < options.minWindowHeight)
        SDL_SetWindowSize(window, std::max(w, options.minWindowWidth),
                          std::max(h, options.minWindowHeight));
}

void Application::FollowWindowSize() {
    if (options.headless || !window || !renderer) return;
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    if (w <= 0 || h <= 0) return;
    if (w == Screen::Width() && h == Screen::Height()) return;
    // Layout and drawing work in window pixels; SDL scales them to the drawable (high DPI) and
    // maps the mouse back.
    SDL_RenderSetLogicalSize(renderer, w, h);
    Screen::SetSize(w, h);
}

void Application::RememberPlacement() {
    if (options.headless || !window || !options.rememberPlacement) return;
    WindowPlacement now = placement;
    now.fullscreen = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    // A full-screen window keeps the size and place it goes back to.
    if (!now.fullscreen) {
        SDL_GetWindowSize(window, &now.width, &now.height);
        SDL_GetWindowPosition(window, &now.x, &now.y);
        now.hasPosition = true;
    }
    if (now.width == placement.width && now.height == placement.height &&
        now.fullscreen == placement.fullscreen && now.hasPosition == placement.hasPosition &&
        now.x == placement.x && now.y == placement.y)
        return;
    placement = now;
    placement.Save(Services::Get().Prefs());
}

void Application::ToggleFullscreen() {
    if (options.headless || !window) return;
    const bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Log::WarningF("The window could not change to or from full screen: {}", SDL_GetError());
    RememberPlacement();
}

void Application::SetWindowIcon(const Sprite& sprite) {
    if (options.headless || !window || !sprite.GetTexture()) return;
    const Texture& page = *sprite.GetTexture();
    const int w = static_cast<int>(sprite.SourceSize().x),
              h = static_cast<int>(sprite.SourceSize().y);
    const Rect r = sprite.PageRect();
    const int ox = static_cast<int>(sprite.TrimOffset().x),
              oy = static_cast<int>(sprite.TrimOffset().y);
    const int rw = static_cast<int>(r.width), rh = static_cast<int>(r.height);
    const int rx = static_cast<int>(r.x), ry = static_cast<int>(r.y);
    if (w <= 0 || h <= 0 || rx < 0 || ry < 0 || rx + rw > page.Width() || ry + rh > page.Height() ||
        ox < 0 || oy < 0 || ox + rw > w || oy + rh > h) {
        Log::WarningF("The icon '{}' does not lie inside its page; the window keeps no icon",
                      sprite.Name());
        return;
    }
    // The untrimmed picture: the packed rectangle at its place, transparent around it.
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4, 0);
    const std::vector<uint8_t>& source = page.Pixels();
    for (int y = 0; y < rh; ++y)
        std::copy_n(source.begin() + (static_cast<size_t>(ry + y) * page.Width() + rx) * 4, rw * 4,
                    pixels.begin() + (static_cast<size_t>(oy + y) * w + ox) * 4);
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::WarningF("The window icon could not be made: {}", SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

void Application::RunFrame() {
    float dt = 1.0f / 60;
    if (!options.headless) {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double frequency = double(SDL_GetPerformanceFrequency());
        const Uint64 elapsed = now - lastCounter;
        const Uint64 rested = std::min(restedCounts, elapsed);
        dt = static_cast<float>(double(elapsed - rested) / frequency);
        lastCounter = frameStartCounter = now;
        restedCounts = 0;
        // A long stall (a dragged window, a debugger) must not run a burst of fixed steps.
        if (dt > 0.25f) dt = 0.25f;
        // The time the loop rested passes on the clocks, so that timed waits come due, but is
        // part of no frame: nothing moved then, and whatever starts now starts from rest.
        Time::Skip(double(rested) / frequency);
    }
    Time::BeginFrame(dt);
    const bool events = PumpEvents();
    // A headless run's clock is simulated, so the advertising networks and the analytics
    // service's dependency check answer within the frame that asked, however busy the machine:
    // the same script sees the same frames every run.
    if (options.headless) {
        Services::Get().ads.Thread().WaitIdle();
        Services::Get().analytics.WaitForCheck();
    }
    Services::Get().dispatcher.RunPending();
    // Hit tests need this frame's layouts.
    LayoutRebuilder::RebuildAll();
    EventSystem::Process();
    World& world = World::Instance();
    fixedAccumulator += Time::DeltaTime();
    const float step = Time::FixedDeltaTime();
    while (fixedAccumulator + 1e-9 >= step) {
        fixedAccumulator -= step;
        world.RunFixedStep();
    }
    world.RunUpdate();
    TweenManager::Update(Time::DeltaTime(), Time::UnscaledDeltaTime());
    if (frameHook) frameHook();
    world.RunLateUpdate();
    LayoutRebuilder::RebuildAll();
    Renderer::SetOverlayText(Services::Get().desktop.CurrentToast().value_or(""));
    const bool drew = !options.headless && Draw();
    world.RunEndOfFrame();
    if (!options.headless) PlanNextFrame(events, drew);
}

bool Application::Draw() {
    bool drew = true;
    if (forceDraw)
        Renderer::DrawFrame();
    else
        drew = Renderer::DrawFrameIfChanged();
    forceDraw = false;
    if (drew) Renderer::Present();
    return drew;
}

void Application::PlanNextFrame(bool events, bool drew) {
    ++stats.frames;
    if (drew) ++stats.presents;
    Services& services = Services::Get();
    // Input, a drawn change (it may go on), playing tweens, a held pointer and work under way
    // ask for the next refresh; the rest may ask for a later time.
    if (events || drew || forceDraw || TweenManager::AnyPlaying() || Input::TouchCount() > 0 ||
        DecodeQueue::Busy() || services.dispatcher.PendingCount() > 0) {
        nextFrameAt = 0;
        return;
    }
    nextFrameAt = std::min(Time::FrameWantedAt(), World::Instance().FrameWantedAt());
    if (services.desktop.CurrentToast())
        nextFrameAt = std::min(nextFrameAt, services.desktop.ToastEndsAt());
}

void Application::WaitForNextFrame(Uint64 until) {
    const double frequency = double(SDL_GetPerformanceFrequency());
    const Uint64 now = SDL_GetPerformanceCounter();
    const double sinceStart = double(now - frameStartCounter) / frequency;
    const double period = 1.0 / refreshRate;
    // Seconds from now until the frame is wanted, and until the caller's end.
    double wanted = nextFrameAt - (Time::RealtimeSinceStartup() + sinceStart);
    if (until) wanted = std::min(wanted, until > now ? double(until - now) / frequency : 0.0);
    if (wanted <= period - sinceStart) {
        // Something moves: the next frame begins one refresh after this one did, whether or
        // not vsync held the present back.
        const double pace = period - sinceStart;
        if (pace > 0) SDL_Delay(static_cast<Uint32>(std::ceil(pace * 1000)));
        return;
    }
    const int timeout =
        std::isinf(wanted) ? -1 : static_cast<int>(std::min(std::ceil(wanted * 1000), 1e9));
    SDL_WaitEventTimeout(nullptr, timeout);
    restedCounts += SDL_GetPerformanceCounter() - now;
}

bool Application::SaveScreenshot(const std::string& path) {
    // Picks up layout changes made since the last frame before the picture is taken.
    LayoutRebuilder::RebuildAll();
    return Renderer::Screenshot(path);
}

void Application::RunLoop() {
    while (!quitRequested) {
        RunFrame();
        if (!quitRequested && !options.headless) WaitForNextFrame(0);
    }
}

Application::LoopStats Application::RunLoopFor(double seconds) {
    const Uint64 start = SDL_GetPerformanceCounter();
    const Uint64 end = start + static_cast<Uint64>(seconds * SDL_GetPerformanceFrequency());
    stats = {};
    // The stretch goes on from the last frame's plan: it may begin at rest.
    while (!quitRequested) {
        if (!options.headless) WaitForNextFrame(end);
        if (SDL_GetPerformanceCounter() >= end) break;
        RunFrame();
    }
    stats.seconds = double(SDL_GetPerformanceCounter() - start) / SDL_GetPerformanceFrequency();
    stats.refreshRate = refreshRate;
    return stats;
}

}  // namespace engine
