/*
 * Streams RGBA rows into a PNG file through libpng: Open, then WriteRows until `height` rows are
 * in, then Finish. Each libpng step runs in a small function with its own setjmp, which turns a
 * failure into false with the text in `error`. Until Finish succeeds the file counts as
 * unfinished, and the failure paths and the destructor remove it.
 */
#include "engine/render/PngWriter.h"

#include <png.h>

namespace engine {

namespace {

// Keeps libpng's message in the writer's error text instead of printing it, then leaves the
// call.
void OnError(png_structp png, png_const_charp text) {
    // Points at the `error` member that Open passed in, so the writer must stay at its address
    // while a picture is open.
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    *error = text;
    png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// libpng reports errors through longjmp: the frames that call setjmp hold no object with a
// destructor.
bool WriteHeader(png_structp png, png_infop info, std::FILE* file, int width, int height) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    return true;
}

bool WriteRow(png_structp png, const uint8_t* row) {
    // Set again for every row: the jump target of an earlier call belongs to a frame that has
    // already returned.
    if (setjmp(png_jmpbuf(png))) return false;
    png_write_row(png, row);
    return true;
}

bool WriteEnd(png_structp png, png_infop info) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_write_end(png, info);
    return true;
}

}  // namespace

PngWriter::~PngWriter() {
    Close();
}

bool PngWriter::Open(const std::string& filePath, int w, int h) {
    // Must come before `path` changes, since it removes an unfinished earlier file by its old
    // name.
    Close();
    path = filePath;
    width = w;
    height = h;
    written = 0;
    if (w <= 0 || h <= 0) {
        error = "the picture is empty";
        return false;
    }
    file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "the file cannot be created";
        return false;
    }
    png_structp p = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, &OnError, &OnWarning);
    png_infop i = p ? png_create_info_struct(p) : nullptr;
    // Stored before the header is written, so that Close can free them if that fails.
    png = p;
    info = i;
    if (!p || !i || !WriteHeader(p, i, file, w, h)) {
        if (error.empty()) error = "the PNG writer cannot start";
        Close();
        return false;
    }
    return true;
}

bool PngWriter::WriteRows(const uint8_t* rows, int count) {
    if (!png) return false;
    for (int j = 0; j < count; ++j) {
        // Surplus rows are refused without closing. With height 10 and 8 rows written, a band of 4
        // writes two rows and returns false, and Finish can still complete the picture.
        if (written == height) {
            error = "more rows than the picture has";
            return false;
        }
        if (!WriteRow(static_cast<png_structp>(png), rows + static_cast<size_t>(j) * width * 4)) {
            Close();
            return false;
        }
        ++written;
    }
    return true;
}

bool PngWriter::Finish() {
    if (!png) return false;
    if (written != height) {
        error = "rows are missing";
        Close();
        return false;
    }
    // The result is kept rather than returned at once, because libpng's state and the file must be
    // released either way.
    const bool ended = WriteEnd(static_cast<png_structp>(png), static_cast<png_infop>(info));
    png_structp p = static_cast<png_structp>(png);
    png_infop i = static_cast<png_infop>(info);
    png_destroy_write_struct(&p, &i);
    png = info = nullptr;
    // Closing flushes what stdio still buffers, so a full disk may show only here.
    const bool closed = std::fclose(file) == 0;
    // With `file` null, a later Close leaves the finished picture on disk.
    file = nullptr;
    if (!ended || !closed) {
        if (error.empty()) error = "the file cannot be written";
        std::remove(path.c_str());
        return false;
    }
    return true;
}

void PngWriter::Close() {
    if (png) {
        png_structp p = static_cast<png_structp>(png);
        png_infop i = static_cast<png_infop>(info);
        png_destroy_write_struct(&p, i ? &i : nullptr);
        png = info = nullptr;
    }
    // A file still open here was never finished, so it is closed and then deleted.
    if (file) {
        std::fclose(file);
        file = nullptr;
        std::remove(path.c_str());
    }
}

}  // namespace engine
