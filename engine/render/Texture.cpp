/*
 * Holds a picture's pixels in memory and its SDL copy on the GPU, and frees what can be made
 * again. A deferred picture starts with a size and a source: encoded bytes, a reader for them or a
 * rectangle of another picture. EnsurePixels fills the pixels on first use, GetSDLTexture uploads
 * them, and ReleaseIdle frees what has gone unused, judged by the frame count that BeginFrame
 * raises. pixelMutex guards one picture's pixels, deferredMutex the set of deferred pictures.
 */
#include "engine/render/Texture.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <system_error>
#include <thread>

#include "engine/core/Log.h"
#include "engine/render/DecodeQueue.h"
#include "engine/render/PngDecoder.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

// Pictures made from encoded bytes, whose GPU copies ReleaseIdle may free.
std::mutex deferredMutex;
// These pointers own nothing. The destructor takes its picture out under deferredMutex, so an
// entry stays valid while that mutex is held.
std::set<Texture*> deferredTextures;
// Starts at 1 because DrawnNames takes a lastDrawnFrame of 0 as never drawn.
std::atomic<uint64_t> frameSerial{1};

// The two-bit step of an alpha value and the alpha each step reads back as.
inline uint8_t AlphaStep(uint8_t a) {
    // Fully clear and fully solid survive exactly; 1 to 127 read back as 64 and 128 to 254 as 192.
    return a == 0 ? 0 : a < 128 ? 1 : a < 255 ? 2 : 3;
}
constexpr uint8_t StepAlpha[4] = {0, 64, 192, 255};

}  // namespace

Texture::Texture(std::string n, int w, int h, std::vector<uint8_t> rgba)
    : name(std::move(n)), width(w), height(h), pixels(std::move(rgba)) {
    // Forces the exact size, by which the other methods tell that the pixels are in memory;
    // missing bytes become 0.
    pixels.resize(static_cast<size_t>(width) * height * 4);
}

std::shared_ptr<Texture> Texture::Deferred(const std::string& name, int w, int h,
                                           std::string encoded) {
    // Built at 0x0 and sized afterwards, so that no pixels are allocated; the mismatch between
    // size and buffer then marks the picture as not decoded.
    auto texture = std::make_shared<Texture>(name, 0, 0, std::vector<uint8_t>());
    texture->width = std::max(0, w);
    texture->height = std::max(0, h);
    texture->encoded = std::make_shared<const std::string>(std::move(encoded));
    std::lock_guard lock(deferredMutex);
    deferredTextures.insert(texture.get());
    return texture;
}

// Here the bytes are fetched from the reader for each decode and not kept, which trades repeated
// reads for memory.
std::shared_ptr<Texture> Texture::Deferred(const std::string& name, int w, int h,
                                           EncodedReader reader) {
    auto texture = std::make_shared<Texture>(name, 0, 0, std::vector<uint8_t>());
    texture->width = std::max(0, w);
    texture->height = std::max(0, h);
    texture->encodedReader = std::move(reader);
    std::lock_guard lock(deferredMutex);
    deferredTextures.insert(texture.get());
    return texture;
}

// Kept bytes are shared without a copy; bytes from the reader live only as long as the caller
// holds them. Null means no source or a failed read.
std::shared_ptr<const std::string> Texture::EncodedBytes(
    const std::shared_ptr<const std::string>& kept, const EncodedReader& reader) {
    if (kept) return kept;
    if (!reader) return nullptr;
    auto bytes = reader();
    return bytes ? std::make_shared<const std::string>(std::move(*bytes)) : nullptr;
}

// Makes a picture that copies its pixels out of the page when they are first needed and keeps the
// page alive until then. The rectangle is clipped to the page: x 90 and width 20 on a page 100
// wide leave width 10.
std::shared_ptr<Texture> Texture::RegionOf(std::shared_ptr<const Texture> page, int x, int y, int w,
                                           int h) {
    if (!page) return nullptr;
    x = std::clamp(x, 0, page->Width());
    y = std::clamp(y, 0, page->Height());
    auto texture =
        std::make_shared<Texture>(page->Name() + "@" + std::to_string(x) + "," + std::to_string(y),
                                  0, 0, std::vector<uint8_t>());
    texture->width = std::clamp(w, 0, page->Width() - x);
    texture->height = std::clamp(h, 0, page->Height() - y);
    // Moved only now, because the clipping above still reads the page.
    texture->sourcePage = std::move(page);
    texture->sourceX = x;
    texture->sourceY = y;
    std::lock_guard lock(deferredMutex);
    deferredTextures.insert(texture.get());
    return texture;
}

// Tells whether the pixels can be made again and so may be freed. A picture that fails to decode
// loses its source, so its transparent pixels stay.
bool Texture::Decodable() const {
    return encoded || encodedReader || sourcePage;
}

// Fills the pixels from the source unless the buffer already has its full size. Callers hold
// pixelMutex. The call counts as a read in this frame even if nothing is decoded.
void Texture::EnsurePixels() const {
    lastReadFrame = frameSerial;
    const size_t size = static_cast<size_t>(width) * height * 4;
    if (pixels.size() == size) return;
    if (sourcePage) {
        std::vector<uint8_t> scratch;
        // ReadRegion takes the page's mutex while this picture's is held; taking the two in the
        // opposite order elsewhere could deadlock.
        const Region region = sourcePage->ReadRegion(sourceX, sourceY, width, height, scratch);
        pixels.resize(size);
        // Copied row by row, because the stride, counted in pixels, is that of the page or of a
        // decoded rectangle and can exceed this width.
        for (int j = 0; j < height; ++j)
            std::copy_n(region.origin + static_cast<size_t>(j) * region.stride * 4,
                        static_cast<size_t>(width) * 4,
                        pixels.data() + static_cast<size_t>(j) * width * 4);
        return;
    }
    const auto bytes = EncodedBytes(encoded, encodedReader);
    if (!bytes) {
        if (encodedReader) {
            // A page that can no longer be read is logged once and stays transparent.
            encodedReader = nullptr;
            Log::ErrorF("Picture '{}' could not be read; drawn transparent", name);
            pixels.assign(size, 0);
        }
        return;
    }
    // FromEncoded logs its own failures, so the message further down is needed only for a wrong
    // size.
    auto decoded = FromEncoded(name, *bytes);
    if (decoded && decoded->width == width && decoded->height == height) {
        pixels = std::move(decoded->pixels);
        return;
    }
    // A picture that does not decode is logged once and stays transparent.
    encoded.reset();
    encodedReader = nullptr;
    if (decoded)
        Log::ErrorF("Picture '{}' is {}x{}, not the {}x{} its sheet gives; drawn transparent", name,
                    decoded->width, decoded->height, width, height);
    pixels.assign(size, 0);
}

// The lock ends before the caller reads, so the reference is good only until the pixels are
// dropped or changed. Reading marks the frame, which holds ReleaseIdle off for as many frames as
// it is given.
const std::vector<uint8_t>& Texture::Pixels() const {
    std::lock_guard lock(pixelMutex);
    EnsurePixels();
    return pixels;
}

// Decodes first and only then drops the sources, after which this buffer is the only copy and is
// no longer freed. The packed alpha goes too, as changes would make it stale.
std::vector<uint8_t>& Texture::MutablePixels() {
    std::lock_guard lock(pixelMutex);
    EnsurePixels();
    // Changed pixels can no longer be decoded again.
    encoded.reset();
    encodedReader = nullptr;
    sourcePage.reset();
    alpha.clear();
    return pixels;
}

bool Texture::HasPixels() const {
    std::lock_guard lock(pixelMutex);
    return pixels.size() == static_cast<size_t>(width) * height * 4;
}

void Texture::DropPixels() {
    std::lock_guard lock(pixelMutex);
    KeepOnlyAlpha();
}

// Replaces the pixels with 2 bits of alpha each, four to a byte from the lowest bits up: pixel 5
// lands in byte 1, bits 2 and 3. Does nothing when the pixels are absent or could not be made
// again. Callers hold pixelMutex.
void Texture::KeepOnlyAlpha() const {
    const size_t count = static_cast<size_t>(width) * height;
    if (!Decodable() || pixels.size() != count * 4) return;
    alpha.assign((count + 3) / 4, 0);
    for (size_t i = 0; i < count; ++i)
        alpha[i / 4] |= static_cast<uint8_t>(AlphaStep(pixels[i * 4 + 3]) << (i % 4 * 2));
    // Swapping with an empty vector gives the memory back, where clear() would keep its capacity.
    std::vector<uint8_t>().swap(pixels);
}

// Leaves the set first, so that ReleaseIdle and DrawnNames cannot meet a picture whose members are
// already gone.
Texture::~Texture() {
    {
        std::lock_guard lock(deferredMutex);
        deferredTextures.erase(this);
    }
    DecodeQueue::Forget(this);
    ReleaseSDLTexture();
}

void Texture::BeginFrame() {
    ++frameSerial;
}

// The set is ordered by address, so the names are sorted for a stable result; pictures sharing a
// name appear once each.
std::vector<std::string> Texture::DrawnNames() {
    std::vector<std::string> names;
    std::lock_guard lock(deferredMutex);
    for (const Texture* texture : deferredTextures)
        if (texture->lastDrawnFrame != 0) names.push_back(texture->name);
    std::sort(names.begin(), names.end());
    return names;
}

// Judges the GPU copy by the last draw and the pixels by the last read. With `frames` 60 at frame
// 100, a picture last drawn in frame 41 still counts as drawn (59), one from frame 40 does not
// (60).
void Texture::ReleaseIdle(uint64_t frames) {
    const uint64_t now = frameSerial;
    std::lock_guard lock(deferredMutex);
    for (Texture* texture : deferredTextures) {
        // A picture that a worker is decoding is left for a later frame.
        std::unique_lock pixelLock(texture->pixelMutex, std::try_to_lock);
        // Waiting here could deadlock: EnsurePixels holds pixelMutex while its decoded temporary
        // is destroyed, and that destructor takes deferredMutex, which is held here.
        if (!pixelLock.owns_lock()) continue;
        // Rectangles decoded ahead served the frame that asked for them.
        std::vector<Prefetched>().swap(texture->prefetched);
        const bool drawn = now - texture->lastDrawnFrame < frames;
        if (texture->sdlTexture && !drawn) texture->ReleaseSDLTexture();
        if (now - texture->lastReadFrame < frames) continue;
        // While the GPU copy is still being drawn, alpha is enough in memory for hit tests.
        if (drawn) {
            texture->KeepOnlyAlpha();
            continue;
        }
        if (!texture->Decodable()) continue;
        std::vector<uint8_t>().swap(texture->pixels);
        std::vector<uint8_t>().swap(texture->alpha);
    }
}

// Copies the surface into a buffer without row padding; the surface stays the caller's to free.
std::shared_ptr<Texture> Texture::FromSurface(const std::string& name, SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        Log::ErrorF("Picture '{}' could not be converted: {}", name, SDL_GetError());
        return nullptr;
    }
    std::vector<uint8_t> bytes(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    // SDL may pad its rows, so each is copied apart: the source advances by pitch, the target by
    // width * 4.
    for (int y = 0; y < rgba->h; ++y)
        SDL_memcpy(bytes.data() + static_cast<size_t>(y) * rgba->w * 4,
                   static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                   static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    auto texture = std::make_shared<Texture>(name, rgba->w, rgba->h, std::move(bytes));
    SDL_FreeSurface(rgba);
    return texture;
}

std::shared_ptr<Texture> Texture::FromEncoded(const std::string& name, const std::string& bytes) {
    // A size found by PngDecoder marks the bytes as PNG; other formats go through SDL_image.
    if (PngDecoder::Size(bytes)) {
        // PNG pictures decode straight into their final buffer.
        int w = 0, h = 0;
        std::string error;
        auto decoded = PngDecoder::Decode(bytes, w, h, error);
        if (!decoded) {
            Log::ErrorF("Picture '{}' could not be decoded: {}", name, error);
            return nullptr;
        }
        return std::make_shared<Texture>(name, w, h, std::move(*decoded));
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close rw, also on failure. rw only points into bytes, which must stay
    // alive during the load.
    SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!surface) {
        Log::ErrorF("Picture '{}' could not be decoded: {}", name, IMG_GetError());
        return nullptr;
    }
    auto texture = FromSurface(name, surface);
    SDL_FreeSurface(surface);
    return texture;
}

// Decodes at once and keeps no source, so ReleaseIdle and DropPixels cannot free these pixels.
std::shared_ptr<Texture> Texture::FromFile(const std::string& path) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        Log::ErrorF("Picture '{}' could not be loaded: {}", path, IMG_GetError());
        return nullptr;
    }
    auto texture = FromSurface(path, surface);
    SDL_FreeSurface(surface);
    return texture;
}

// Serves a rectangle from the whole pixels, from a prefetched rectangle that contains it, or by
// decoding just that part into scratch; failing these it decodes the whole picture. The rectangle
// must lie within the picture, and scratch must outlive the use of the result.
Texture::Region Texture::ReadRegion(int x, int y, int w, int h,
                                    std::vector<uint8_t>& scratch) const {
    std::shared_ptr<const std::string> bytes;
    EncodedReader reader;
    {
        std::lock_guard lock(pixelMutex);
        const size_t size = static_cast<size_t>(width) * height * 4;
        if (pixels.size() == size)
            return {pixels.data() + (static_cast<size_t>(y) * width + x) * 4, width};
        // The offset counts within the prefetched rectangle: in one at 64,0 that is 32 wide, the
        // point 70,2 is pixel 2 * 32 + 6 = 70.
        for (const Prefetched& p : prefetched)
            if (x >= p.x && y >= p.y && x + w <= p.x + p.w && y + h <= p.y + p.h)
                return {p.pixels.data() + (static_cast<size_t>(y - p.y) * p.w + (x - p.x)) * 4,
                        p.w};
        // The source is copied out so that the slow read and decode below run without the lock.
        bytes = encoded;
        reader = encodedReader;
    }
    if (!bytes) bytes = EncodedBytes(nullptr, reader);
    if (bytes) {
        // A rectangle decoded on its own leaves nothing in memory to keep for later readers;
        // rectangles of one page decode side by side.
        std::string error;
        if (auto rect = PngDecoder::DecodeRect(*bytes, x, y, w, h, error)) {
            scratch = std::move(*rect);
            return {scratch.data(), w};
        }
    }
    std::lock_guard lock(pixelMutex);
    // Reached when the rectangle could not be decoded alone, or when this picture is itself cut
    // from a page and has no bytes of its own.
    EnsurePixels();
    return {pixels.data() + (static_cast<size_t>(y) * width + x) * 4, width};
}

void Texture::Prefetch(const std::vector<Need>& needs, int threads) {
    // Pictures cut from a page are read from the page's rows: their rectangles of the page are
    // read ahead first, all of one page in one pass, and the pictures then copy them.
    std::vector<Need> cut;
    for (const Need& need : needs) {
        // A width of 0 or less asks for the whole picture; a need for a mere rectangle is left to
        // DecodeNeeds.
        if (!need.texture || need.w > 0 || !need.texture->sourcePage) continue;
        const Texture& t = *need.texture;
        std::lock_guard lock(t.pixelMutex);
        if (!t.NothingToDecode(true))
            cut.push_back({t.sourcePage.get(), t.sourceX, t.sourceY, t.width, t.height});
    }
    if (cut.empty()) {
        DecodeNeeds(needs, threads);
        return;
    }
    // This must come first: the second pass then finds the rectangles on the page, where otherwise
    // each cut picture would decode its part alone.
    DecodeNeeds(cut, threads);
    DecodeNeeds(needs, threads);
    // The cut pictures hold their pixels now: the page's copies of their rectangles go.
    for (const Need& need : cut) {
        std::lock_guard lock(need.texture->pixelMutex);
        // Only exact matches go; other prefetched rectangles stay until ReleaseIdle clears them.
        std::erase_if(need.texture->prefetched, [&](const Prefetched& p) {
            return p.x == need.x && p.y == need.y && p.w == need.w && p.h == need.h;
        });
    }
}

void Texture::DecodeNeeds(const std::vector<Need>& needs, int threads) {
    // What is not in memory yet, once per rectangle.
    std::vector<Need> work;
    for (const Need& need : needs) {
        if (!need.texture) continue;
        const Texture& t = *need.texture;
        std::lock_guard lock(t.pixelMutex);
        const bool whole = need.w <= 0;
        if (t.NothingToDecode(whole)) continue;
        // Leaves out rectangles of a picture cut from a page, which has no encoded bytes to decode
        // them from.
        if (!whole && !t.encoded && !t.encodedReader) continue;
        const bool known =
            std::any_of(work.begin(), work.end(),
                        [&](const Need& n) {
                            return n.texture == need.texture && n.x == need.x && n.y == need.y &&
                                   n.w == need.w && n.h == need.h;
                        }) ||
            std::any_of(t.prefetched.begin(), t.prefetched.end(), [&](const Prefetched& p) {
                return need.x >= p.x && need.y >= p.y && need.x + need.w <= p.x + p.w &&
                       need.y + need.h <= p.y + p.h;
            });
        if (!known) work.push_back(need);
    }
    // One job per picture: the whole picture, or every rectangle of it in one pass over its rows
    // (a picture's rows can only be read from the top, so rectangles read apart would each read
    // the rows above them again).
    std::vector<std::vector<Need>> jobs;
    for (const Need& need : work) {
        auto job = std::find_if(jobs.begin(), jobs.end(), [&](const std::vector<Need>& j) {
            return j.front().texture == need.texture && (j.front().w <= 0) == (need.w <= 0);
        });
        if (job == jobs.end() || need.w <= 0)
            jobs.push_back({need});
        else
            job->push_back(need);
    }
    // Runs on several threads at once: jobs is only read, and results are stored under the mutex
    // of the picture they belong to.
    auto run = [&jobs](size_t i) {
        const std::vector<Need>& job = jobs[i];
        const Texture& t = *job.front().texture;
        if (job.front().w <= 0) {
            std::lock_guard lock(t.pixelMutex);
            // Decoding ahead is no read: the pixels may go once the GPU copy is made.
            const uint64_t read = t.lastReadFrame;
            t.EnsurePixels();
            t.lastReadFrame = read;
            return;
        }
        std::shared_ptr<const std::string> bytes;
        EncodedReader reader;
        {
            std::lock_guard lock(t.pixelMutex);
            bytes = t.encoded;
            reader = t.encodedReader;
        }
        if (!bytes) bytes = EncodedBytes(nullptr, reader);
        std::vector<PngDecoder::Box> boxes;
        for (const Need& need : job) boxes.push_back({need.x, need.y, need.w, need.h});
        std::string error;
        auto rects = bytes ? PngDecoder::DecodeRects(*bytes, boxes, error) : std::nullopt;
        // Nothing is stored on failure, so a later ReadRegion tries by itself and can fall back to
        // the whole picture.
        if (!rects) return;
        std::lock_guard lock(t.pixelMutex);
        // Relies on the decoded rectangles coming back in the order of boxes.
        for (size_t k = 0; k < job.size(); ++k)
            t.prefetched.push_back(
                {job[k].x, job[k].y, job[k].w, job[k].h, std::move((*rects)[k])});
    };
    const size_t count = jobs.size();
    // A thread count of 0 or less acts as 1, and there are no more workers than jobs: 8 threads
    // for 3 jobs give 3.
    const int workers = static_cast<int>(std::min<size_t>(std::max(1, threads), count));
    if (workers <= 1) {
        for (size_t i = 0; i < count; ++i) run(i);
        return;
    }
    std::atomic<size_t> next{0};
    auto loop = [&] {
        // The atomic counter hands out each index once, so a worker busy with a large picture does
        // not hold up the rest.
        for (size_t i = next++; i < count; i = next++) run(i);
    };
    std::vector<std::thread> pool;
    // Counts from 1 because the calling thread is a worker too.
    for (int k = 1; k < workers; ++k) {
        try {
            pool.emplace_back(loop);
        } catch (const std::system_error&) {
            // Fewer threads are enough: the calling thread takes whatever jobs are left.
            break;
        }
    }
    loop();
    // The threads use jobs and next on this stack, so they must end before the function returns.
    for (auto& worker : pool) worker.join();
}

// A current GPU copy counts only for a whole picture, since whoever reads a rectangle needs its
// bytes in memory. Callers hold pixelMutex.
bool Texture::NothingToDecode(bool whole) const {
    return pixels.size() == static_cast<size_t>(width) * height * 4 || !Decodable() ||
           (whole && sdlTexture && uploadedRevision == revision);
}

// Does not wait: a picture locked by another thread counts as not drawable yet.
bool Texture::DrawableNow() const {
    std::unique_lock lock(pixelMutex, std::try_to_lock);
    return lock.owns_lock() && NothingToDecode(true);
}

void Texture::DecodeAhead() const {
    std::lock_guard lock(pixelMutex);
    EnsurePixels();
    // Counted as read in the frame it finished in, so that ReleaseIdle keeps it for the next.
    lastReadFrame = frameSerial;
}

// Points outside the picture give 0. Once the pixels are reduced to steps, the result is
// approximate: an alpha of 200 reads back as 192.
uint8_t Texture::AlphaAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const size_t at = static_cast<size_t>(y) * width + x;
    std::lock_guard lock(pixelMutex);
    lastReadFrame = frameSerial;
    if (pixels.size() != static_cast<size_t>(width) * height * 4 && !alpha.empty())
        return StepAlpha[(alpha[at / 4] >> (at % 4 * 2)) & 3];
    if (pixels.size() == static_cast<size_t>(width) * height * 4) return pixels[at * 4 + 3];
    // A hit test on a page not in memory decodes it for its alpha only.
    EnsurePixels();
    KeepOnlyAlpha();
    // KeepOnlyAlpha declines when the picture has no source left, as after a failed decode; the
    // pixels are then still whole.
    if (alpha.empty()) return pixels[at * 4 + 3];
    return StepAlpha[(alpha[at / 4] >> (at % 4 * 2)) & 3];
}

void Texture::ReleaseSDLTexture() {
    // Textures of a renderer that is gone were freed with it.
    if (sdlTexture && sdlGeneration == Renderer::Generation()) SDL_DestroyTexture(sdlTexture);
    sdlTexture = nullptr;
    sdlRenderer = nullptr;
}

// Gives the GPU copy, creating it on first use or after a change of renderer and uploading when
// revision has moved on. Null means no renderer, an empty picture or a refused texture.
SDL_Texture* Texture::GetSDLTexture(SDL_Renderer* renderer) {
    if (!renderer || width <= 0 || height <= 0) return nullptr;
    lastDrawnFrame = frameSerial;
    if (sdlTexture && (sdlRenderer != renderer || sdlGeneration != Renderer::Generation()))
        ReleaseSDLTexture();
    if (!sdlTexture) {
        // A texture the renderer refused once is not asked for again until its pixels change.
        if (failedRenderer == renderer && failedRevision == revision) return nullptr;
        sdlTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                       width, height);
        if (!sdlTexture) {
            Log::ErrorF("Texture '{}' ({}x{}) could not be made: {}", name, width, height,
                        SDL_GetError());
            failedRenderer = renderer;
            failedRevision = revision;
            return nullptr;
        }
        SDL_SetTextureScaleMode(sdlTexture, SDL_ScaleModeLinear);
        sdlRenderer = renderer;
        sdlGeneration = Renderer::Generation();
        // A value that differs from revision forces the upload below for the new, still unfilled
        // texture.
        uploadedRevision = revision + 1;
    }
    if (uploadedRevision != revision) {
        // Pixels a kernel read in this frame stay for the kernels after it.
        const bool read = lastReadFrame == frameSerial;
        // Pixels() itself marks this frame as read, so `read` has to be taken before this call.
        SDL_UpdateTexture(sdlTexture, nullptr, Pixels().data(), width * 4);
        uploadedRevision = revision;
        // With the GPU copy made, the pixels shrink to their alpha, unless the picture has no
        // source to restore them from.
        if (!read) DropPixels();
    }
    return sdlTexture;
}

}  // namespace engine
