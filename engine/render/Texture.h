#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A picture in memory: straight (not premultiplied) RGBA bytes with the top row first, kept on
// the CPU for hit tests and pixel kernels. The GPU copy is made lazily for the renderer that
// draws it, and remade when the pixels change. A picture made from encoded bytes that it keeps
// (atlas pages) decodes them when its pixels are first needed and, once its GPU copy is made,
// keeps only its alpha for hit tests, at the precision they need; the pixels are decoded again if
// a kernel asks for them, and a kernel that needs only a rectangle decodes only that.
class Texture {
  public:
    // A texture of `w` x `h` pixels from RGBA bytes (4 * w * h of them).
    Texture(std::string name, int w, int h, std::vector<uint8_t> rgba);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Decodes PNG (or any SDL_image format) bytes; null and one log line when they do not decode.
    static std::shared_ptr<Texture> FromEncoded(const std::string& name, const std::string& bytes);
    // Copies an SDL surface of any format; null when it cannot be converted.
    static std::shared_ptr<Texture> FromSurface(const std::string& name, SDL_Surface* surface);
    // Loads a picture file; null and one log line on failure.
    static std::shared_ptr<Texture> FromFile(const std::string& path);
    // A `w` x `h` picture decoded from `encoded` when its pixels are first needed. Bytes that do
    // not decode to that size are logged then and leave the picture transparent.
    static std::shared_ptr<Texture> Deferred(const std::string& name, int w, int h,
                                             std::string encoded);
    // Reads a picture's encoded bytes (from the package that holds it), or nothing.
    using EncodedReader = std::function<std::optional<std::string>()>;
    // A `w` x `h` picture whose encoded bytes are read through `reader` each time its pixels,
    // or a rectangle of them, are decoded: nothing of it stays in memory while it is not used.
    // Bytes that cannot be read or decoded are logged then and leave the picture transparent.
    static std::shared_ptr<Texture> Deferred(const std::string& name, int w, int h,
                                             EncodedReader reader);
    // The rectangle (x, y, w, h) of `page` as a picture of its own, cut to the page. Its pixels
    // come from the page when first needed (only that rectangle is decoded when the page is not
    // in memory) and go again as a page's do.
    static std::shared_ptr<Texture> RegionOf(std::shared_ptr<const Texture> page, int x, int y,
                                             int w, int h);

    const std::string& Name() const { return name; }
    int Width() const { return width; }
    int Height() const { return height; }
    // The RGBA bytes, top row first (decoded first when they are not in memory).
    const std::vector<uint8_t>& Pixels() const;
    // Writable pixels; call MarkChanged afterwards so the GPU copy is refreshed.
    std::vector<uint8_t>& MutablePixels();
    // True while the RGBA bytes are in memory.
    bool HasPixels() const;
    void MarkChanged() { ++revision; }
    // Counts pixel changes (0 for a fresh texture).
    uint64_t Revision() const { return revision; }
    // Number of this picture among every picture made while the app runs (never given twice).
    uint64_t Serial() const { return serial; }
    // Alpha of pixel (x, y) counted from the top-left corner; 0 outside the picture. Once only
    // the alpha is kept it comes in four steps, which keeps "any alpha" (above 0) and "at least
    // half" (128 and more) exact: 0, 64 (1 to 127), 192 (128 to 254) and 255.
    uint8_t AlphaAt(int x, int y) const;

    // Where the pixels of a rectangle lie: `origin` is its top-left pixel, rows are `stride`
    // pixels apart.
    struct Region {
        const uint8_t* origin = nullptr;
        int stride = 0;
    };
    // The rectangle (x, y, w, h), which must lie inside the picture: in the picture's own bytes
    // when they are in memory, else decoded into `scratch` (only that rectangle when the
    // encoded picture allows it). The origin stays valid while `scratch` and the picture do and
    // the picture's pixels are not changed.
    Region ReadRegion(int x, int y, int w, int h, std::vector<uint8_t>& scratch) const;

    // What a frame is about to read of a picture: the rectangle (x, y, w, h), or with w = 0 the
    // whole picture (to draw it).
    struct Need {
        const Texture* texture = nullptr;
        int x = 0, y = 0, w = 0, h = 0;
    };
    // Decodes ahead, on up to `threads` threads, what of `needs` is not in memory, so that the
    // frame finds it there: whole pictures as their pixels, rectangles of encoded pages kept
    // for ReadRegion until the next ReleaseIdle.
    static void Prefetch(const std::vector<Need>& needs, int threads);
    // True when drawing the whole picture needs no decoding now: its pixels or an up-to-date GPU
    // copy are in memory, or it cannot be decoded. False while another thread decodes it.
    bool DrawableNow() const;
    // Decodes the whole picture ahead of drawing it (on any thread). The pixels stay at least
    // until the next full frame's ReleaseIdle, so that the frame after the decode can draw them.
    void DecodeAhead() const;

    // The GPU copy for `renderer`, made or refreshed when needed; null without a renderer.
    SDL_Texture* GetSDLTexture(SDL_Renderer* renderer);
    // True while a GPU copy is held.
    bool HasSDLTexture() const { return sdlTexture != nullptr; }

    // Starts counting a new full frame for ReleaseIdle.
    static void BeginFrame();
    // Frees what pictures made from encoded bytes hold in memory for uses that none of the last
    // `frames` full frames had: the GPU copy when not drawn (with the alpha kept for hit tests),
    // the decoded pixels when not read. They are decoded again when needed again.
    static void ReleaseIdle(uint64_t frames);
    // The names of the pictures made from encoded bytes that have been drawn at least once, in
    // name order (what a launch had to decode).
    static std::vector<std::string> DrawnNames();

  private:
    // A rectangle of an encoded page decoded ahead for ReadRegion.
    struct Prefetched {
        int x, y, w, h;
        std::vector<uint8_t> pixels;
    };

    void ReleaseSDLTexture();
    // Prefetch's decoding: each picture of `needs` whole, or its rectangles in one pass, on up
    // to `threads` threads.
    static void DecodeNeeds(const std::vector<Need>& needs, int threads);
    // True when the pixels can be made again after they were dropped (from encoded bytes or
    // from a page).
    bool Decodable() const;
    // True when drawing the whole picture (`whole`) or reading a rectangle of it needs no
    // decoding: its pixels are in memory, it cannot be decoded, or (whole) its GPU copy is up to
    // date. The caller holds pixelMutex.
    bool NothingToDecode(bool whole) const;
    // The encoded bytes: those kept, else those `reader` reads now; null when neither gives
    // any.
    static std::shared_ptr<const std::string> EncodedBytes(
        const std::shared_ptr<const std::string>& kept, const EncodedReader& reader);
    // Decodes `encoded` into `pixels` when they are not in memory. The caller holds pixelMutex.
    void EnsurePixels() const;
    // Keeps the alpha channel and drops the RGBA bytes (pictures that can decode them again).
    void DropPixels();
    // DropPixels for a caller that holds pixelMutex.
    void KeepOnlyAlpha() const;

    std::string name;
    int width;
    int height;
    mutable std::vector<uint8_t> pixels;
    // The encoded picture the pixels come from; empty for pictures made in memory.
    mutable std::shared_ptr<const std::string> encoded;
    // Reads them instead when they are not kept.
    mutable EncodedReader encodedReader;
    // For a rectangle of a page: the page and where the rectangle starts on it.
    std::shared_ptr<const Texture> sourcePage;
    int sourceX = 0, sourceY = 0;
    mutable std::vector<Prefetched> prefetched;
    // Two bits of alpha per pixel (four pixels a byte, the first in the low bits) while the RGBA
    // bytes are dropped.
    mutable std::vector<uint8_t> alpha;
    mutable std::mutex pixelMutex;
    // The full frames that last drew the GPU copy and last read the pixels or alpha.
    uint64_t lastDrawnFrame = 0;
    mutable uint64_t lastReadFrame = 0;
    uint64_t revision = 0;
    const uint64_t serial = ++serialsGiven;
    static inline std::atomic<uint64_t> serialsGiven = 0;
    SDL_Texture* sdlTexture = nullptr;
    SDL_Renderer* sdlRenderer = nullptr;
    uint64_t sdlGeneration = 0;
    uint64_t uploadedRevision = 0;
    // The renderer and pixel revision for which making the GPU copy failed.
    SDL_Renderer* failedRenderer = nullptr;
    uint64_t failedRevision = 0;
};

}  // namespace engine
