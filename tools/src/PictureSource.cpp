/*
 * Reads art files and turns them into trimmed pictures, running one job per request on several
 * threads. PNG files are decoded directly, while SVG files become either a whole picture or a
 * square icon and pass through the raster cache. An icon first hashes its inputs and asks the
 * cache. On a miss it finds a common frame for its layers, renders them into that frame, applies
 * colours and tint, and stacks them. Failures go to the diagnostics and give no picture.
 */
#include "tools/src/PictureSource.h"

#include <algorithm>
#include <cmath>

#include "tools/src/ContentHash.h"
#include "tools/src/FileBytes.h"
#include "tools/src/ParallelJobs.h"
#include "tools/src/SvgRasterizer.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

namespace tools {

namespace {

// Changes whenever rasterising or trimming changes, so old cache entries are not reused.
constexpr std::string_view kRasterVersion = "raster-1";

}  // namespace

// Cache and diagnostics are kept by reference, so both must outlive this object. The jobs use them
// from several threads at once.
PictureSource::PictureSource(const RasterCache& cache, unsigned threads, Diagnostics& diagnostics)
    : cache(cache), threads(threads), diagnostics(diagnostics) {}

std::vector<Picture> PictureSource::Make(const std::vector<Request>& requests) const {
    // The slots exist before the threads start and each job writes only its own, so no lock is
    // needed and the result keeps the order of the requests.
    std::vector<std::optional<Picture>> made(requests.size());
    ParallelJobs::Run(requests.size(), threads, [&](size_t i) { made[i] = MakeOne(requests[i]); });
    std::vector<Picture> pictures;
    for (auto& picture : made) {
        if (picture) pictures.push_back(std::move(*picture));
    }
    return pictures;
}

std::optional<Picture> PictureSource::Whole(const std::string& svg,
                                            const std::filesystem::path& file, double scale) const {
    // The key holds no sprite name, so equal art at equal scale shares one entry and the caller
    // sets the name afterwards. MakeIcon builds the same key for scale 1.0 to read bounds, so the
    // two must change together.
    std::string key = ContentHash().Add(kRasterVersion).Add(svg).Add("whole").Add(scale).Hex();
    if (auto cached = cache.Load(key)) return cached;
    std::string error;
    auto image = SvgRasterizer::Rasterize(svg, scale, &error);
    if (!image) {
        diagnostics.Error(file, error);
        return std::nullopt;
    }
    Picture picture = Picture::Trimmed("", *image);
    cache.Store(key, picture);
    return picture;
}

std::optional<Picture> PictureSource::MakeOne(const Request& request) const {
    auto bytes = FileBytes::Read(request.file);
    if (!bytes) {
        diagnostics.Error(request.file, "cannot be read");
        return std::nullopt;
    }
    std::string extension = request.file.extension().string();
    if (extension == ".png" || extension == ".PNG") {
        int width = 0, height = 0, channels = 0;
        // The final 4 asks for RGBA whatever channels the file has, which matches the four bytes
        // per pixel of Image.
        unsigned char* data =
            stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes->data()),
                                  static_cast<int>(bytes->size()), &width, &height, &channels, 4);
        if (!data) {
            diagnostics.Error(request.file,
                              std::string("PNG does not decode: ") + stbi_failure_reason());
            return std::nullopt;
        }
        Image image(width, height);
        std::copy(data, data + image.Pixels().size(), image.Pixels().begin());
        stbi_image_free(data);
        return Picture::Trimmed(request.name, image);
    }

    // Icons take their size from `iconSize`, so `scale` counts only for whole pictures.
    if (request.iconSize <= 0) {
        auto picture = Whole(*bytes, request.file, request.scale);
        if (picture) picture->name = request.name;
        return picture;
    }
    return MakeIcon(request, *bytes);
}

std::optional<Picture> PictureSource::MakeIcon(const Request& request,
                                               const std::string& svg) const {
    // Every art file of the icon with its bytes: the art, its sub and base pictures, and the
    // pictures drawn beneath it.
    struct Layer {
        // Points into the request, which outlives the layers.
        const std::filesystem::path* file;
        std::string bytes;
    };
    std::optional<Layer> sub, base;
    std::vector<Layer> under;
    auto load = [&](const std::filesystem::path& file) -> std::optional<Layer> {
        auto bytes = FileBytes::Read(file);
        if (!bytes) diagnostics.Error(file, "cannot be read");
        if (!bytes) return std::nullopt;
        return Layer{&file, std::move(*bytes)};
    };
    // An empty path means there is no such picture, but a named file that cannot be read fails the
    // whole icon.
    if (!request.subFile.empty() && !(sub = load(request.subFile))) return std::nullopt;
    if (!request.baseFile.empty() && !(base = load(request.baseFile))) return std::nullopt;
    for (const auto& file : request.underFiles) {
        auto layer = load(file);
        if (!layer) return std::nullopt;
        under.push_back(std::move(*layer));
    }

    // The bytes of every layer are part of the key, so an edit to any of them leads to a new
    // entry. The name is left out because it does not affect the pixels, and it is filled in on a
    // hit.
    ContentHash hash;
    hash.Add(kRasterVersion).Add(svg).Add("icon");
    hash.Add(sub ? sub->bytes : "").Add(base ? base->bytes : "");
    for (const Layer& layer : under) hash.Add(layer.bytes);
    if (request.colours) {
        hash.Add(VariationBaker::KernelKey());
        // The separator keeps neighbouring colours apart: "ab", "c" and "a", "bc" add different
        // bytes.
        for (const std::string& colour : *request.colours) hash.Add(colour).Add("|");
    }
    if (request.tint) {
        hash.Add("tint");
        for (float channel : {request.tint->r, request.tint->g, request.tint->b}) hash.Add(channel);
    }
    std::string key = hash.Add(request.iconSize).Add(request.iconMargin).Hex();
    if (auto cached = cache.Load(key)) {
        cached->name = request.name;
        return cached;
    }

    // The icon frames everything the part shows: its picture, its base over it and the
    // pictures beneath, found on their full-size rasterisations.
    std::optional<PixelRect> region;
    auto include = [&](const std::string& bytes, const std::filesystem::path& file) {
        std::string fullKey =
            ContentHash().Add(kRasterVersion).Add(bytes).Add("whole").Add(1.0).Hex();
        // Bounds alone are enough here, so a hit avoids unpacking pixels. On a miss, Whole renders
        // the art and stores it for later icons that share it.
        std::optional<Picture> bounds = cache.LoadBounds(fullKey);
        if (!bounds) bounds = Whole(bytes, file, 1.0);
        if (!bounds) return false;
        const PixelRect& b = bounds->trim;
        if (!region) {
            region = b;
            return true;
        }
        // Grows the region to the union of both rectangles. The far edges are taken before x and y
        // move: x 10, w 20 joined with x 5, w 10 gives right 30, x 5 and w 25.
        int right = std::max(region->x + region->w, b.x + b.w);
        int bottom = std::max(region->y + region->h, b.y + b.h);
        region->x = std::min(region->x, b.x);
        region->y = std::min(region->y, b.y);
        region->w = right - region->x;
        region->h = bottom - region->y;
        return true;
    };
    // The sub picture is not included, so it never widens the frame.
    if (!include(svg, request.file)) return std::nullopt;
    if (base && !include(base->bytes, *base->file)) return std::nullopt;
    for (const Layer& layer : under) {
        if (!include(layer.bytes, *layer.file)) return std::nullopt;
    }

    // Each layer is rendered with the same region, size and margin, so they line up pixel for
    // pixel.
    auto render = [&](const std::string& bytes, const std::filesystem::path& file) {
        std::string error;
        auto image = SvgRasterizer::RenderFitted(bytes, *region, request.iconSize,
                                                 request.iconMargin, &error);
        if (!image) diagnostics.Error(file, error);
        return image;
    };
    auto icon = render(svg, request.file);
    if (!icon) return std::nullopt;
    if (request.colours) {
        std::optional<Image> subImage, baseImage;
        // Sub and base pictures are rendered only for recolouring; without colours the base
        // affects just the frame and the key.
        if (sub && !(subImage = render(sub->bytes, *sub->file))) return std::nullopt;
        if (base && !(baseImage = render(base->bytes, *base->file))) return std::nullopt;
        icon = VariationBaker::Bake(*icon, subImage ? &*subImage : nullptr,
                                    baseImage ? &*baseImage : nullptr, *request.colours);
    }
    if (request.tint) {
        const float tint[3] = {request.tint->r, request.tint->g, request.tint->b};
        for (int y = 0; y < icon->Height(); ++y) {
            for (int x = 0; x < icon->Width(); ++x) {
                uint8_t* p = icon->At(x, y);
                for (int c = 0; c < 3; ++c) {
                    // Scales the colour channels and leaves alpha alone: 200 with a tint of 0.5
                    // becomes 100.
                    p[c] = static_cast<uint8_t>(std::lround(p[c] * tint[c]));
                }
            }
        }
    }
    if (!under.empty()) {
        // Layers are drawn in request order and the icon last, so it ends on top. This comes after
        // colours and tint, so the pictures beneath keep their own colours.
        Image stack(request.iconSize, request.iconSize);
        for (const Layer& layer : under) {
            auto image = render(layer.bytes, *layer.file);
            if (!image) return std::nullopt;
            stack.DrawOver(*image);
        }
        stack.DrawOver(*icon);
        icon = std::move(stack);
    }
    Picture picture = Picture::Trimmed(request.name, *icon);
    cache.Store(key, picture);
    return picture;
}

}  // namespace tools
