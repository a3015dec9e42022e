// mimbrel-app-icon: renders the app's square SVG icon at the desktop's icon sizes.
//
//   mimbrel-app-icon SVG OUTDIR NAME SIZE...
//
// Writes OUTDIR/<SIZE>x<SIZE>/apps/NAME.png for each SIZE, the layout of an icon theme. The
// exit code is 1 when the icon cannot be read, is not square or a picture cannot be written.

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "tools/src/FileBytes.h"
#include "tools/src/PngEncoder.h"
#include "tools/src/SvgRasterizer.h"

namespace {

int Fail(const std::string& problem) {
    std::cerr << "mimbrel-app-icon: " << problem << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::cerr << "usage: mimbrel-app-icon SVG OUTDIR NAME SIZE...\n";
        return 2;
    }
    const std::filesystem::path svgFile = argv[1];
    const std::filesystem::path outDir = argv[2];
    const std::string name = argv[3];
    auto svg = tools::FileBytes::Read(svgFile);
    if (!svg) return Fail(svgFile.string() + " cannot be read");
    std::string error;
    auto natural = tools::SvgRasterizer::Rasterize(*svg, 1.0, &error);
    if (!natural) return Fail(svgFile.string() + ": " + error);
    if (natural->Width() != natural->Height())
        return Fail(svgFile.string() + " is not square (" + std::to_string(natural->Width()) + "x" +
                    std::to_string(natural->Height()) + ")");
    for (int i = 4; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        if (size <= 0) return Fail(std::string("size \"") + argv[i] + "\" is not a number");
        auto picture = tools::SvgRasterizer::Rasterize(
            *svg, static_cast<double>(size) / natural->Width(), &error);
        if (!picture) return Fail(svgFile.string() + ": " + error);
        if (picture->Width() != size || picture->Height() != size)
            return Fail("the " + std::to_string(size) + " px icon came out " +
                        std::to_string(picture->Width()) + "x" + std::to_string(picture->Height()));
        const std::string png = tools::PngEncoder::Encode(*picture);
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path file = outDir / folder / "apps" / (name + ".png");
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
        if (png.empty() || !tools::FileBytes::Write(file, png))
            return Fail(file.string() + " cannot be written");
    }
    return 0;
}
