/*
 * Renders SVG text through librsvg and cairo into straight RGBA images. Both entry points open the
 * document, work out its size and call one shared renderer, differing only in the transform they
 * pass. Rasterize scales the whole document, while RenderFitted centres a region of it in a
 * square. Failures return none and describe the cause in `error`, which must not be null.
 */
#include "tools/src/SvgRasterizer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace tools {

namespace {

// Owns an RsvgHandle for the length of one call.
struct HandleDeleter {
    // The handle is a GObject, so it is released by dropping its reference rather than by delete.
    void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};
using HandlePtr = std::unique_ptr<RsvgHandle, HandleDeleter>;

HandlePtr OpenHandle(std::string_view svg, std::string* error) {
    GError* gerror = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &gerror);
    if (!handle) {
        *error = std::string("SVG does not parse: ") + (gerror ? gerror->message : "unknown error");
        if (gerror) g_error_free(gerror);
        return nullptr;
    }
    // Sets how physical units become pixels: at 96 dpi a width of 1in is 96 pixels.
    rsvg_handle_set_dpi(handle, 96.0);
    return HandlePtr(handle);
}

std::optional<std::pair<double, double>> SizeOf(RsvgHandle* handle, std::string* error) {
    double width = 0, height = 0;
    // Fails for sizes that have no pixel value of their own, such as percentages; the viewBox then
    // supplies the size.
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height) && width > 0 &&
        height > 0) {
        return std::make_pair(width, height);
    }
    gboolean hasViewBox = FALSE;
    RsvgRectangle viewBox{};
    rsvg_handle_get_intrinsic_dimensions(handle, nullptr, nullptr, nullptr, nullptr, &hasViewBox,
                                         &viewBox);
    if (hasViewBox && viewBox.width > 0 && viewBox.height > 0) {
        return std::make_pair(viewBox.width, viewBox.height);
    }
    *error = "SVG has neither a pixel width and height nor a viewBox";
    return std::nullopt;
}

// Renders with `place` setting up the transform, then converts cairo's premultiplied
// ARGB to straight RGBA.
std::optional<Image> Render(RsvgHandle* handle, int width, int height, double canvasW,
                            double canvasH, const std::function<void(cairo_t*)>& place,
                            std::string* error) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        *error = "cannot allocate a " + std::to_string(width) + "x" + std::to_string(height) +
                 " surface";
        cairo_surface_destroy(surface);
        return std::nullopt;
    }
    cairo_t* cr = cairo_create(surface);
    // The transform must be set before rendering, since cairo applies it to what is drawn
    // afterwards.
    place(cr);
    // The viewport is in document units, not output pixels; the transform maps one to the other.
    RsvgRectangle viewport{0, 0, canvasW, canvasH};
    GError* gerror = nullptr;
    bool ok = rsvg_handle_render_document(handle, cr, &viewport, &gerror);
    cairo_destroy(cr);
    if (!ok) {
        *error =
            std::string("SVG does not render: ") + (gerror ? gerror->message : "unknown error");
        if (gerror) g_error_free(gerror);
        cairo_surface_destroy(surface);
        return std::nullopt;
    }
    // Cairo must finish pending drawing before the pixel memory is read directly.
    cairo_surface_flush(surface);
    Image image(width, height);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        // Rows are stepped by cairo's stride, which may exceed width times 4. Each pixel is one
        // native 32-bit value with alpha on top, so the shifts below work in either byte order.
        const uint32_t* row =
            reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        uint8_t* out = image.At(0, y);
        for (int x = 0; x < width; ++x) {
            uint32_t p = row[x];
            uint32_t a = p >> 24;
            uint8_t* o = out + x * 4;
            // Fully transparent pixels have no colour to recover and would divide by zero.
            if (a == 0) {
                o[0] = o[1] = o[2] = o[3] = 0;
                continue;
            }
            uint32_t r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            // Undoes the premultiplying with rounding: red 64 at alpha 128 gives (16320 + 64) /
            // 128 = 128. The cap keeps the result within a byte.
            o[0] = static_cast<uint8_t>(std::min<uint32_t>(255, (r * 255 + a / 2) / a));
            o[1] = static_cast<uint8_t>(std::min<uint32_t>(255, (g * 255 + a / 2) / a));
            o[2] = static_cast<uint8_t>(std::min<uint32_t>(255, (b * 255 + a / 2) / a));
            o[3] = static_cast<uint8_t>(a);
        }
    }
    cairo_surface_destroy(surface);
    return image;
}

}  // namespace

std::optional<Image> SvgRasterizer::Rasterize(std::string_view svg, double scale,
                                              std::string* error) {
    HandlePtr handle = OpenHandle(svg, error);
    if (!handle) return std::nullopt;
    auto size = SizeOf(handle.get(), error);
    if (!size) return std::nullopt;
    // Rounds to whole pixels but never below 1: a width of 33.4 at scale 0.5 is 16.7 and becomes
    // 17.
    int width = std::max(1, static_cast<int>(std::lround(size->first * scale)));
    int height = std::max(1, static_cast<int>(std::lround(size->second * scale)));
    return Render(
        handle.get(), width, height, size->first, size->second,
        [&](cairo_t* cr) { cairo_scale(cr, width / size->first, height / size->second); }, error);
}

std::optional<Image> SvgRasterizer::RenderFitted(std::string_view svg, const PixelRect& region,
                                                 int size, int margin, std::string* error) {
    HandlePtr handle = OpenHandle(svg, error);
    if (!handle) return std::nullopt;
    auto canvas = SizeOf(handle.get(), error);
    if (!canvas) return std::nullopt;
    // With nothing to show, the result is a blank square instead of a division by zero.
    if (region.Empty()) return Image(size, size);
    // The margin is taken off both sides, and at least one pixel stays for the content. Size 128
    // with margin 4 leaves 120; a 240x60 region then gets min(0.5, 2) = 0.5 and is drawn 120x30.
    double inner = std::max(1, size - 2 * margin);
    double fit = std::min(inner / region.w, inner / region.h);
    double centreX = region.x + region.w / 2.0;
    double centreY = region.y + region.h / 2.0;
    return Render(
        handle.get(), size, size, canvas->first, canvas->second,
        [&](cairo_t* cr) {
            // Cairo applies the last call to the coordinates first: the region's centre moves to
            // the origin, is scaled there, and then moves to the middle of the square.
            cairo_translate(cr, size / 2.0, size / 2.0);
            cairo_scale(cr, fit, fit);
            cairo_translate(cr, -centreX, -centreY);
        },
        error);
}

}  // namespace tools
