#include "pictures/PngEncoder.h"

#include <png.h>

#include "engine/render/Texture.h"

namespace {

// What the libpng callbacks reach: the bytes written so far and the error text.
struct Output {
    std::vector<uint8_t> bytes;
    std::string error;
};

void OnError(png_structp png, png_const_charp text) {
    static_cast<Output*>(png_get_error_ptr(png))->error = text;
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void OnWrite(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<Output*>(png_get_io_ptr(png));
    out->bytes.insert(out->bytes.end(), data, data + length);
}

void OnFlush(png_structp) {}

// libpng reports errors through longjmp: this frame, which calls setjmp, holds no object with a
// destructor.
bool WriteAll(png_structp png, png_infop info, Output* out, const uint8_t* rgba, int width,
              int height, bool rgb) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, out, &OnWrite, &OnFlush);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
                 rgb ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Pictures are saved while the user waits: a quick deflate level and the "up" filter of
    // every row (flat art compresses almost as well as with the adaptive filters and level 6,
    // about a sixth larger, in well under half the time).
    png_set_compression_level(png, PngEncoder::CompressionLevel);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_UP);
    png_write_info(png, info);
    // Rows are given as RGBA either way; for RGB libpng drops the fourth byte of each pixel.
    if (rgb) png_set_filler(png, 0, PNG_FILLER_AFTER);
    const size_t stride = size_t(width) * 4;
    for (int y = 0; y < height; ++y) png_write_row(png, rgba + stride * size_t(y));
    png_write_end(png, info);
    return true;
}

}  // namespace

std::optional<std::vector<uint8_t>> PngEncoder::Encode(const uint8_t* rgba, int width, int height,
                                                       Channels channels, std::string& error) {
    if (!rgba || width <= 0 || height <= 0) {
        error = "the picture is empty";
        return std::nullopt;
    }
    Output out;
    // Flat art compresses to well under a byte a pixel: one growth of the buffer at most.
    out.bytes.reserve(size_t(width) * size_t(height) / 2);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &out, &OnError, &OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const bool ok =
        png && info && WriteAll(png, info, &out, rgba, width, height, channels == Channels::Rgb);
    png_destroy_write_struct(png ? &png : nullptr, info ? &info : nullptr);
    if (!ok) {
        error = out.error.empty() ? "the PNG encoder cannot start" : out.error;
        return std::nullopt;
    }
    return std::move(out.bytes);
}

std::optional<std::vector<uint8_t>> PngEncoder::Encode(const engine::Texture& picture,
                                                       Channels channels, std::string& error) {
    const std::vector<uint8_t>& pixels = picture.Pixels();
    if (pixels.size() != size_t(picture.Width()) * size_t(picture.Height()) * 4) {
        error = "the picture has no pixels";
        return std::nullopt;
    }
    return Encode(pixels.data(), picture.Width(), picture.Height(), channels, error);
}
