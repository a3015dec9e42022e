/*
 * Encodes an RGBA image into a string of PNG bytes. stb_image_write builds the file and hands it
 * over through a callback, while its compression step is routed to zlib.
 */
#include "tools/src/PngEncoder.h"

#include <zlib.h>

#include <cstdlib>
#include <mutex>

namespace {

// stb_image_write asks for a malloc'ed deflate stream; zlib compresses better than its own.
unsigned char* ZlibCompress(unsigned char* data, int length, int* outLength, int quality) {
    // compressBound gives the worst-case size, so the stream fits even when the data does not
    // shrink.
    uLongf size = compressBound(static_cast<uLong>(length));
    auto* out = static_cast<unsigned char*>(std::malloc(size));
    if (!out) return nullptr;
    if (compress2(out, &size, data, static_cast<uLong>(length), quality) != Z_OK) {
        std::free(out);
        return nullptr;
    }
    *outLength = static_cast<int>(size);
    return out;
}

}  // namespace

// These macros must come before the include, or stb would use its own compressor.
#define STBIW_ZLIB_COMPRESS ZlibCompress
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace tools {

std::string PngEncoder::Encode(const Image& image) {
    std::string bytes;
    if (image.Empty()) return bytes;
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<size_t>(size));
    };
    // Compression level 6 balances page size against build time.
    static std::once_flag level;
    // The level is a global of stb, so it is set once even when several threads encode.
    std::call_once(level, [] { stbi_write_png_compression_level = 6; });
    if (!stbi_write_png_to_func(append, &bytes, image.Width(), image.Height(), 4,
                                image.Pixels().data(), image.Width() * 4)) {
        // Drops partial output, so failure gives an empty string.
        bytes.clear();
    }
    return bytes;
}

}  // namespace tools
