/*
 * Lays trimmed pictures out on as many square pages as they need and describes the result in a
 * JSON sheet. Pictures are sorted by name, checked, then packed page by page, with whatever does
 * not fit moving on to the next page. Arrays indexed by sorted position record each picture's page
 * and place, and the sheet is written from them once everything is placed. A failure returns no
 * atlas and puts the reason in `error`.
 */
#include "tools/src/AtlasPacker.h"

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace tools {

namespace {

// Copies a picture with its border into `page` at (left, top), the corner of the border.
void Blit(const Picture& picture, Image& page, int left, int top) {
    // The clamp repeats the source's edge pixels into the border, and the test after it skips what
    // trimming removed. With trim.x 0, dx 0 gives -2, clamped to 0, so column 0 is copied; with
    // trim.x 10 it gives 8, outside the trim, and the page pixel is left alone.
    const int p = AtlasPacker::Padding;
    const PixelRect& trim = picture.trim;
    for (int dy = 0; dy < trim.h + 2 * p; ++dy) {
        int sy = std::clamp(trim.y + dy - p, 0, picture.sourceHeight - 1);
        if (sy < trim.y || sy >= trim.y + trim.h) continue;
        for (int dx = 0; dx < trim.w + 2 * p; ++dx) {
            int sx = std::clamp(trim.x + dx - p, 0, picture.sourceWidth - 1);
            if (sx < trim.x || sx >= trim.x + trim.w) continue;
            // `pixels` holds just the trimmed area, so source coordinates are shifted by the trim
            // corner.
            const uint8_t* from = picture.pixels.At(sx - trim.x, sy - trim.y);
            uint8_t* to = page.At(left + dx, top + dy);
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
            to[3] = from[3];
        }
    }
}

std::string ScaleText(double scale) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", scale);
    return text;
}

}  // namespace

std::optional<PackedAtlas> AtlasPacker::Pack(const std::string& atlasName,
                                             std::vector<Picture> pictures, int pageSize,
                                             double scale, bool cropPages, std::string* error) {
    // Sorting puts equal names side by side for the duplicate check below and lists the sheet's
    // frames in name order.
    std::sort(pictures.begin(), pictures.end(),
              [](const Picture& a, const Picture& b) { return a.name < b.name; });
    for (size_t i = 0; i < pictures.size(); ++i) {
        const Picture& picture = pictures[i];
        if (i > 0 && pictures[i - 1].name == picture.name) {
            *error = "atlas " + atlasName + ": two pictures are named \"" + picture.name + "\"";
            return std::nullopt;
        }
        // The border counts too: on a 1024 px page the longest trimmed side is 1020, as 1020 + 4
        // fits exactly.
        if (picture.trim.w + 2 * Padding > pageSize || picture.trim.h + 2 * Padding > pageSize) {
            *error = "atlas " + atlasName + ": picture \"" + picture.name + "\" (" +
                     std::to_string(picture.trim.w) + "x" + std::to_string(picture.trim.h) +
                     " after trimming) does not fit a " + std::to_string(pageSize) + " px page";
            return std::nullopt;
        }
    }

    PackedAtlas atlas;
    atlas.name = atlasName;
    nlohmann::ordered_json frames = nlohmann::ordered_json::object();
    std::vector<int> pageOf(pictures.size(), -1);
    std::vector<PixelRect> placeOf(pictures.size());
    std::vector<size_t> remaining(pictures.size());
    for (size_t i = 0; i < pictures.size(); ++i) remaining[i] = i;

    // One node per pixel of page width, so the packer cannot run short of them; each page reuses
    // the storage.
    std::vector<stbrp_node> nodes(static_cast<size_t>(pageSize));
    while (!remaining.empty()) {
        std::vector<stbrp_rect> rects(remaining.size());
        for (size_t k = 0; k < remaining.size(); ++k) {
            const Picture& picture = pictures[remaining[k]];
            // The id is the index into the sorted pictures, since a rect's own position means
            // something else on each page.
            rects[k].id = static_cast<int>(remaining[k]);
            rects[k].w = picture.trim.w + 2 * Padding;
            rects[k].h = picture.trim.h + 2 * Padding;
        }
        stbrp_context context;
        stbrp_init_target(&context, pageSize, pageSize, nodes.data(), pageSize);
        stbrp_setup_heuristic(&context, STBRP_HEURISTIC_Skyline_BF_sortHeight);
        stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()));

        int page = static_cast<int>(atlas.pages.size());
        Image pageImage(pageSize, pageSize);
        std::vector<size_t> left;
        int usedWidth = 0, usedHeight = 0;
        for (const stbrp_rect& rect : rects) {
            if (!rect.was_packed) {
                left.push_back(static_cast<size_t>(rect.id));
                continue;
            }
            usedWidth = std::max(usedWidth, rect.x + rect.w);
            usedHeight = std::max(usedHeight, rect.y + rect.h);
            pageOf[rect.id] = page;
            // The place leaves out the border: a rect at x 0 gives a frame at x 2, while Blit gets
            // the outer corner.
            placeOf[rect.id] = {rect.x + Padding, rect.y + Padding, pictures[rect.id].trim.w,
                                pictures[rect.id].trim.h};
            Blit(pictures[rect.id], pageImage, rect.x, rect.y);
        }
        // Without this the loop would never end, because `remaining` would stay the same size.
        if (left.size() == remaining.size()) {
            *error = "atlas " + atlasName + ": the packer placed nothing on a new page";
            return std::nullopt;
        }
        // The used size includes the borders, so a lone 100x60 sprite in the corner leaves a
        // 104x64 page.
        if (cropPages) pageImage = pageImage.Crop({0, 0, usedWidth, usedHeight});
        atlas.pages.push_back(std::move(pageImage));
        remaining = std::move(left);
    }

    for (size_t i = 0; i < pictures.size(); ++i) {
        const Picture& picture = pictures[i];
        const PixelRect& at = placeOf[i];
        bool trimmed = picture.trim.x != 0 || picture.trim.y != 0 ||
                       picture.trim.w != picture.sourceWidth ||
                       picture.trim.h != picture.sourceHeight;
        // "frame" is the place on the page, "spriteSourceSize" the place in the untrimmed picture;
        // a reader needs both to put a trimmed sprite back where it was.
        frames[picture.name] = {
            {"frame", {{"x", at.x}, {"y", at.y}, {"w", at.w}, {"h", at.h}}},
            {"rotated", false},
            {"trimmed", trimmed},
            {"spriteSourceSize",
             {{"x", picture.trim.x}, {"y", picture.trim.y}, {"w", at.w}, {"h", at.h}}},
            {"sourceSize", {{"w", picture.sourceWidth}, {"h", picture.sourceHeight}}},
            {"pivot", {{"x", 0.5}, {"y", 0.5}}},
            {"page", pageOf[i]},
        };
        if (picture.border) frames[picture.name]["border"] = *picture.border;
    }
    nlohmann::ordered_json pages = nlohmann::ordered_json::array();
    // Sizes are read after cropping, and the image names must match the entries
    // ContentBuilder::AddAtlas adds, such as Parts_0.png.
    for (size_t page = 0; page < atlas.pages.size(); ++page) {
        pages.push_back(
            {{"image", atlasName + "_" + std::to_string(page) + ".png"},
             {"size", {{"w", atlas.pages[page].Width()}, {"h", atlas.pages[page].Height()}}}});
    }
    nlohmann::ordered_json sheet = {{"frames", frames},
                                    {"meta", {{"scale", ScaleText(scale)}, {"pages", pages}}}};
    atlas.sheet = sheet.dump(1);
    return atlas;
}

}  // namespace tools
