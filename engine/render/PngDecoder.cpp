/*
 * Turns PNG bytes held in memory into 8-bit straight RGBA, by two paths. Decode takes the whole
 * picture through libpng's simplified API, which reports failure by return value. DecodeRects
 * checks its boxes against the size that Size reads from the header, allocates every output
 * buffer, and passes plain pointers to ReadRows, which drives libpng row by row. Errors there jump
 * from OnError back into ReadRows, so the vectors stay in the caller's frame and the message
 * travels in a char array.
 */
#include "engine/render/PngDecoder.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace engine {

namespace {

// OnError writes up to this many bytes through a bare pointer, so a buffer handed to libpng as the
// error pointer must be at least this long.
constexpr size_t MessageSize = 128;

// Where the row reader takes its bytes from.
struct Reader {
    const std::string* bytes;
    // Offset of the next byte to hand out; ReadBytes never moves it past the end of `bytes`.
    size_t at;
};

// libpng takes a return from here to mean that all `count` bytes were filled. A short input
// therefore has to leave through png_error, which runs OnError and lands in the failure branch of
// ReadRows.
void ReadBytes(png_structp png, png_bytep out, png_size_t count) {
    auto* reader = static_cast<Reader*>(png_get_io_ptr(png));
    if (reader->at + count > reader->bytes->size()) png_error(png, "the picture is cut short");
    std::memcpy(out, reader->bytes->data() + reader->at, count);
    reader->at += count;
}

// Keeps libpng's message for the caller instead of printing it, then leaves the read.
void OnError(png_structp png, png_const_charp text) {
    auto* message = static_cast<char*>(png_get_error_ptr(png));
    std::snprintf(message, MessageSize, "%s", text);
    // libpng does not allow an error handler to return; the 1 becomes the second result of setjmp.
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// libpng reports errors through longjmp: no object with a destructor may live in the frame
// that calls setjmp. Reads rows 0 .. `last` - 1 and keeps, for each of the `count` boxes, its
// columns of its rows into its `outs` entry (w * h * 4 bytes). Returns false with `message`
// filled on failure.
bool ReadRows(const std::string* bytes, const PngDecoder::Box* boxes, size_t count, int last,
              uint8_t* const* outs, uint8_t* row, size_t rowBytes, char* message,
              size_t messageSize) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, message, &OnError, &OnWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    Reader reader{bytes, 0};
    // Control comes back here when a later libpng call fails. The variables the failure branch
    // uses are all set before setjmp and not reassigned after it, so they still hold their values
    // after the jump.
    if (!info || setjmp(png_jmpbuf(png))) {
        if (!message[0]) std::snprintf(message, messageSize, "the picture does not decode");
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return false;
    }
    png_set_read_fn(png, &reader, &ReadBytes);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    // One png_read_row per line gives final pixels only without interlacing, which would need
    // several passes. The width must agree with the caller's row buffer, since png_read_row is
    // given no buffer size to respect.
    if (png_get_interlace_type(png, info) != PNG_INTERLACE_NONE ||
        static_cast<size_t>(width) * 4 != rowBytes) {
        std::snprintf(message, messageSize, "interlaced or of another width");
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // Any colour type and depth to 8-bit RGBA.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    // Adds an opaque alpha byte only where the picture has no alpha, including alpha that
    // png_set_expand made from a transparency chunk.
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    // Makes the info describe the converted rows; without it the row size below would still be
    // that of the stored format.
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != rowBytes) {
        std::snprintf(message, messageSize, "rows of an unexpected size");
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // The rows are one compressed stream, so those above a box must be decoded as well. Nothing
    // after row `last` - 1 is read, so damage further down goes unnoticed.
    for (int j = 0; j < last; ++j) {
        png_read_row(png, row, nullptr);
        for (size_t k = 0; k < count; ++k) {
            const PngDecoder::Box& box = boxes[k];
            // A box with y = 10 and h = 4 takes rows 10 to 13, and row 12 lands at offset 2 * w *
            // 4 of its buffer. Boxes may overlap, as each gets its own copy.
            if (j < box.y || j >= box.y + box.h) continue;
            std::memcpy(outs[k] + static_cast<size_t>(j - box.y) * box.w * 4,
                        row + static_cast<size_t>(box.x) * 4, static_cast<size_t>(box.w) * 4);
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

std::optional<std::pair<int, int>> PngDecoder::Size(const std::string& bytes) {
    static constexpr unsigned char Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // The 8 signature bytes are followed by a 4-byte chunk length, the chunk name at 12, the width
    // at 16 and the height at 20, so 24 bytes are enough.
    if (bytes.size() < 24 ||
        bytes.compare(0, 8, reinterpret_cast<const char*>(Signature), 8) != 0 ||
        bytes.compare(12, 4, "IHDR") != 0)
        return std::nullopt;
    auto be32 = [&](size_t at) {
        uint32_t v = 0;
        // The cast keeps bytes from 0x80 up from being sign-extended. The bytes 00 00 05 50 give
        // 0x550 = 1360.
        for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    const uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0 || w > 65536 || h > 65536) return std::nullopt;
    return std::make_pair(static_cast<int>(w), static_cast<int>(h));
}

// `width` and `height` are set only on success. The format must be chosen between the two libpng
// calls, because PNG_IMAGE_SIZE depends on it.
std::optional<std::vector<uint8_t>> PngDecoder::Decode(const std::string& bytes, int& width,
                                                       int& height, std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        error = image.message;
        return std::nullopt;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        error = image.message;
        png_image_free(&image);
        return std::nullopt;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return pixels;
}

std::optional<std::vector<uint8_t>> PngDecoder::DecodeRect(const std::string& bytes, int x, int y,
                                                           int w, int h, std::string& error) {
    auto rects = DecodeRects(bytes, {{x, y, w, h}}, error);
    if (!rects) return std::nullopt;
    return std::move(rects->front());
}

std::optional<std::vector<std::vector<uint8_t>>> PngDecoder::DecodeRects(
    const std::string& bytes, const std::vector<Box>& boxes, std::string& error) {
    const auto size = Size(bytes);
    int last = 0;
    for (const Box& box : boxes) {
        // A missing size fails here only if there is a box to check; an empty list gives an empty
        // result without judging the bytes.
        if (!size || box.x < 0 || box.y < 0 || box.w <= 0 || box.h <= 0 ||
            box.x + box.w > size->first || box.y + box.h > size->second) {
            error = "the rectangle does not lie on the picture";
            return std::nullopt;
        }
        last = std::max(last, box.y + box.h);
    }
    // Gets its full length up front, and each buffer is sized before its address is taken, so the
    // pointers in `outs` stay valid.
    std::vector<std::vector<uint8_t>> out(boxes.size());
    std::vector<uint8_t*> outs;
    for (size_t k = 0; k < boxes.size(); ++k) {
        out[k].resize(static_cast<size_t>(boxes[k].w) * boxes[k].h * 4);
        outs.push_back(out[k].data());
    }
    if (boxes.empty()) return out;
    std::vector<uint8_t> row(static_cast<size_t>(size->first) * 4);
    char message[MessageSize] = {};
    if (!ReadRows(&bytes, boxes.data(), boxes.size(), last, outs.data(), row.data(), row.size(),
                  message, sizeof message)) {
        error = message;
        return std::nullopt;
    }
    return out;
}

}  // namespace engine
