#include "tools/src/PictureSource.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "tools/src/ContentHash.h"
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

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace

PictureSource::PictureSource(const RasterCache& cache, unsigned threads, Diagnostics& diagnostics)
    : cache(cache), threads(threads), diagnostics(diagnostics) {}

std::vector<Picture> PictureSource::Make(const std::vector<Request>& requests) const {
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
    auto bytes = ReadFile(request.file);
    if (!bytes) {
        diagnostics.Error(request.file, "cannot be read");
        return std::nullopt;
    }
    std::string extension = request.file.extension().string();
    if (extension == ".png" || extension == ".PNG") {
        int width = 0, height = 0, channels = 0;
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

    if (request.iconSize <= 0) {
        auto picture = Whole(*bytes, request.file, request.scale);
        if (picture) picture->name = request.name;
        return picture;
    }

    if (request.colours) return MakeVariationIcon(request, *bytes);
    std::string key = ContentHash()
                          .Add(kRasterVersion)
                          .Add(*bytes)
                          .Add("icon")
                          .Add(request.iconSize)
                          .Add(request.iconMargin)
                          .Hex();
    if (auto cached = cache.Load(key)) {
        cached->name = request.name;
        return cached;
    }
    // The icon frames the art's visible part, found on the full-size rasterisation.
    std::string fullKey = ContentHash().Add(kRasterVersion).Add(*bytes).Add("whole").Add(1.0).Hex();
    std::optional<Picture> bounds = cache.LoadBounds(fullKey);
    if (!bounds) bounds = Whole(*bytes, request.file, 1.0);
    if (!bounds) return std::nullopt;
    std::string error;
    auto image = SvgRasterizer::RenderFitted(*bytes, bounds->trim, request.iconSize,
                                             request.iconMargin, &error);
    if (!image) {
        diagnostics.Error(request.file, error);
        return std::nullopt;
    }
    Picture picture = Picture::Trimmed(request.name, *image);
    cache.Store(key, picture);
    return picture;
}

std::optional<Picture> PictureSource::MakeVariationIcon(const Request& request,
                                                        const std::string& svg) const {
    std::optional<std::string> sub, base;
    for (auto [file, bytes] :
         {std::pair{&request.subFile, &sub}, std::pair{&request.baseFile, &base}}) {
        if (file->empty()) continue;
        *bytes = ReadFile(*file);
        if (!*bytes) {
            diagnostics.Error(*file, "cannot be read");
            return std::nullopt;
        }
    }
    ContentHash hash;
    hash.Add(kRasterVersion).Add(svg).Add(sub.value_or("")).Add(base.value_or("")).Add("variation");
    for (const auto& colour : *request.colours) {
        if (!colour) {
            hash.Add("unset");
            continue;
        }
        for (float channel : *colour) hash.Add(channel);
    }
    std::string key = hash.Add(request.iconSize).Add(request.iconMargin).Hex();
    if (auto cached = cache.Load(key)) {
        cached->name = request.name;
        return cached;
    }

    // Frame what the part shows: its own picture and its base drawn over it.
    auto own = Whole(svg, request.file, 1.0);
    if (!own) return std::nullopt;
    PixelRect region = own->trim;
    if (base) {
        auto basePicture = Whole(*base, request.baseFile, 1.0);
        if (!basePicture) return std::nullopt;
        const PixelRect& b = basePicture->trim;
        int right = std::max(region.x + region.w, b.x + b.w);
        int bottom = std::max(region.y + region.h, b.y + b.h);
        region.x = std::min(region.x, b.x);
        region.y = std::min(region.y, b.y);
        region.w = right - region.x;
        region.h = bottom - region.y;
    }
    std::string error;
    auto render = [&](const std::string& bytes, const std::filesystem::path& file) {
        auto image = SvgRasterizer::RenderFitted(bytes, region, request.iconSize,
                                                 request.iconMargin, &error);
        if (!image) diagnostics.Error(file, error);
        return image;
    };
    auto mask1 = render(svg, request.file);
    if (!mask1) return std::nullopt;
    std::optional<Image> subImage, baseImage;
    if (sub && !(subImage = render(*sub, request.subFile))) return std::nullopt;
    if (base && !(baseImage = render(*base, request.baseFile))) return std::nullopt;
    Image painted = VariationPainter::Paint(*mask1, subImage ? &*subImage : nullptr,
                                            baseImage ? &*baseImage : nullptr, *request.colours);
    Picture picture = Picture::Trimmed(request.name, painted);
    cache.Store(key, picture);
    return picture;
}

}  // namespace tools
