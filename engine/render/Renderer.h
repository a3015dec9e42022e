#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Rect.h"
#include "engine/render/Canvas.h"

namespace engine {

class RenderContext;
class Texture;

// Draws the loaded scenes' canvases with the app's SDL renderer: every frame in a window, and
// headless only when a screenshot or capture asks. Also renders chosen canvases off-screen and
// reads the result back.
class Renderer {
  public:
    // What an off-screen capture draws and where.
    struct CaptureRequest {
        // Size of the picture in pixels.
        int width = 0;
        int height = 0;
        // The part of the world (screen space, y up) the picture shows; none: the whole screen.
        std::optional<Rect> source;
        // Root canvases to draw; empty: every canvas.
        std::vector<const Canvas*> only;
        // Canvases left out with everything below them.
        std::vector<const Canvas*> hidden;
        // Colour the picture starts from.
        Color clearColor{0, 0, 0, 1};
    };

    // Starts drawing with `renderer` (owned by the app). Textures made for an earlier renderer
    // are remade on first use.
    static void Init(SDL_Renderer* renderer);
    // Forgets the renderer; call before destroying it.
    static void Shutdown();
    // The renderer drawn with, or null (unit tests without a window).
    static SDL_Renderer* Current();
    // Counts Init and Shutdown calls; GPU textures of an older generation are gone.
    static uint64_t Generation();

    // Clears the screen and draws every graphic in draw order, then the overlay text.
    static void DrawFrame();
    // DrawFrame, unless the frame would put on the screen exactly what the last frame drawn for
    // it did (the same pictures, colours, places, clips and overlay): then nothing is sent to
    // SDL. True when it drew.
    static bool DrawFrameIfChanged();
    // Makes the next DrawFrameIfChanged draw (the window was exposed or its contents lost).
    static void ForgetDrawnFrame();
    // Shows the drawn frame (windowed runs).
    static void Present();
    // Draws the frame and writes it as PNG. False (logged) when it cannot be written.
    static bool Screenshot(const std::string& path);
    // Draws into an off-screen target and reads it back as RGBA; null (logged) on failure.
    static std::shared_ptr<Texture> Capture(const CaptureRequest& request);
    // Writes a texture as PNG; false (logged) on failure.
    static bool SavePng(const Texture& texture, const std::string& path);

    // Text drawn over everything in a dark box near the bottom (toasts); empty: none.
    static void SetOverlayText(std::string text);
    static const std::string& OverlayText();
    // Colour the screen is cleared with.
    static void SetClearColor(const Color& c);
    // SDL_RenderGeometry calls of the last drawn frame or capture.
    static int LastDrawCalls();
    // The most threads that decode pictures ahead of a frame.
    static constexpr int MaxDecodeThreads = 4;
    // The threads that decode pictures ahead of a frame: the cores, up to MaxDecodeThreads.
    static int DecodeThreads();
    // Whether rows of a clipped list (graphics under a RectMask2D that the last full frame drew)
    // whose pictures are not in memory wait for them on worker threads instead of holding up the
    // frame: they are drawn in a later frame, once decoded. The first frame that draws a list
    // still waits for all of it, and so do screenshots and captures. Off by default (headless runs
    // draw exactly what is asked).
    static void SetDecodeInBackground(bool on);

  private:
    // Rows read back from an off-screen target per call.
    static constexpr int BandRows = 64;
    // Receives `count` rows of RGBA from row `y` on; false stops the read-back.
    using BandReader = std::function<bool(const uint8_t* rows, int y, int count)>;

    struct State;
    static State& Get();
    // Draws the request into an off-screen target and hands its rows to `band`, top band
    // first; false (logged) when it cannot draw or read, or `band` stops.
    static bool RenderOffscreen(const CaptureRequest& request, const BandReader& band);
    // Draws `items` into `context`, whose target shows the world rectangle `view` on
    // `targetH` rows of pixels; `overlay`: a full frame with the toast; `onScreen`: a frame
    // for the screen, in which list rows may wait for their pictures.
    static void DrawGraphics(RenderContext& context, const std::vector<Canvas::DrawItem>& items,
                             const Rect& view, float targetH, bool overlay, bool onScreen);
    // Clears the target with `color`.
    static void Clear(SDL_Renderer* renderer, const Color& color);
    // Records the screen's frame; draws it when `always` or when it differs from the last one
    // drawn. True when it drew.
    static bool DrawScreen(bool always);
};

}  // namespace engine
