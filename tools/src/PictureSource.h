#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "tools/src/Diagnostics.h"
#include "tools/src/Picture.h"
#include "tools/src/RasterCache.h"
#include "tools/src/VariationBaker.h"

namespace tools {

// Turns art files into trimmed pictures, through the raster cache and on several threads.
// SVG files are rasterised (whole, or as a fitted icon); PNG files are read as they are.
class PictureSource {
  public:
    // One picture to make.
    struct Request {
        // Sprite name of the result.
        std::string name;
        // The art file (.svg or .png).
        std::filesystem::path file;
        // Whole picture at `scale` times its own size; PNG files ignore the scale.
        double scale = 1.0;
        // When above zero: an icon of this many pixels square showing the art's visible part.
        int iconSize = 0;
        // Empty border around an icon's content, in icon pixels.
        int iconMargin = 0;
        // For an icon of a colour variation: its colours, and the part's "_sub" and "_base"
        // pictures (empty when the part has none).
        std::optional<VariationBaker::Colours> colours;
        std::filesystem::path subFile;
        std::filesystem::path baseFile;
        // For an icon that stands for several parts: the other parts' art, drawn beneath.
        std::vector<std::filesystem::path> underFiles;
        // For an icon of a skin colour: the colour the art is multiplied with.
        std::optional<engine::Color> tint;
    };

    PictureSource(const RasterCache& cache, unsigned threads, Diagnostics& diagnostics);

    // Makes every request; one that fails is reported and left out of the result.
    std::vector<Picture> Make(const std::vector<Request>& requests) const;

  private:
    std::optional<Picture> MakeOne(const Request& request) const;
    // An icon of the art in `svg`: recoloured when the request has colours, over the pictures
    // it names to draw beneath.
    std::optional<Picture> MakeIcon(const Request& request, const std::string& svg) const;
    // The whole SVG at `scale`, from the cache when it is there.
    std::optional<Picture> Whole(const std::string& svg, const std::filesystem::path& file,
                                 double scale) const;

    const RasterCache& cache;
    unsigned threads;
    Diagnostics& diagnostics;
};

}  // namespace tools
