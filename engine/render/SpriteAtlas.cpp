/*
 * Turns a JSON sprite sheet and its page pictures into textures and named sprites cut from them.
 * Parse does the work in a fixed order: pages load first, because frames refer to them by index
 * and are checked against their size, and then each frame becomes a sprite or is logged and
 * skipped. Both FromPackage overloads read the sheet text and hand Parse callbacks that fetch
 * pictures; they differ in whether a deferred page owns its encoded bytes or holds the package to
 * read them again. The other methods work on the finished sprite map.
 */
#include "engine/render/SpriteAtlas.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/assets/Package.h"
#include "engine/core/Log.h"
#include "engine/render/PngDecoder.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Reads {"x","y","w","h"} (x and y optional) into a rectangle; false when malformed.
bool ReadBox(const nlohmann::json& j, const char* key, Rect& out, bool needXY) {
    auto it = j.find(key);
    if (it == j.end() || !it->is_object()) return false;
    // Writes only on success, so a box that fails halfway can leave `out` with x set and y not.
    // Callers cope by dropping the frame or overwriting the whole rectangle.
    auto num = [&](const char* k, float& v) {
        auto f = it->find(k);
        if (f == it->end() || !f->is_number()) return false;
        v = f->get<float>();
        return true;
    };
    // Without needXY, x and y are not looked at even when present.
    if (needXY && !(num("x", out.x) && num("y", out.y))) return false;
    return num("w", out.width) && num("h", out.height);
}

// The page size the sheet gives, or nothing.
std::optional<std::pair<int, int>> SheetPageSize(const nlohmann::json& page) {
    auto size = page.find("size");
    if (size == page.end() || !size->is_object()) return std::nullopt;
    auto w = size->find("w"), h = size->find("h");
    // A size written as 256.0 is not an integer to the JSON library and counts as not given, so
    // that page is decoded at once.
    if (w == size->end() || h == size->end() || !w->is_number_integer() || !h->is_number_integer())
        return std::nullopt;
    return std::make_pair(w->get<int>(), h->get<int>());
}

}  // namespace

std::shared_ptr<SpriteAtlas> SpriteAtlas::Parse(
    const std::string& atlasName, const std::string& sheetText, const PageReader& readPage,
    const std::string& sourceName,
    const std::function<Texture::EncodedReader(const std::string& image)>& rereadPage) {
    // The last argument turns exceptions off; bad text comes back as a discarded value, tested
    // next.
    nlohmann::json sheet = nlohmann::json::parse(sheetText, nullptr, false);
    if (sheet.is_discarded() || !sheet.is_object() || !sheet.contains("frames") ||
        !sheet["frames"].is_object()) {
        Log::ErrorF("{}: atlas sheet does not parse", sourceName);
        return nullptr;
    }
    auto atlas = std::make_shared<SpriteAtlas>(atlasName);
    // Stays empty when the sheet lists no pages; then no page index is valid and every frame is
    // skipped below.
    nlohmann::json pagesJson = nlohmann::json::array();
    if (sheet.contains("meta") && sheet["meta"].is_object() && sheet["meta"].contains("pages") &&
        sheet["meta"]["pages"].is_array())
        pagesJson = sheet["meta"]["pages"];
    for (auto& pj : pagesJson) {
        std::shared_ptr<Texture> page;
        const std::string image = pj.is_object() && pj.contains("image") && pj["image"].is_string()
                                      ? pj["image"].get<std::string>()
                                      : "";
        if (image.empty()) {
            Log::ErrorF("{}: a page without an image name", sourceName);
        } else if (auto bytes = readPage(image)) {
            // A page whose header agrees with the sheet is decoded when first drawn or read.
            const auto declared = SheetPageSize(pj);
            // The header is compared before the bytes are moved into the texture. With rereadPage
            // the bytes read here serve only this check and are dropped afterwards.
            if (declared && declared == PngDecoder::Size(*bytes))
                page = rereadPage ? Texture::Deferred(image, declared->first, declared->second,
                                                      rereadPage(image))
                                  : Texture::Deferred(image, declared->first, declared->second,
                                                      std::move(*bytes));
            else
                page = Texture::FromEncoded(image, *bytes);
        } else {
            Log::ErrorF("{}: page '{}' is missing", sourceName, image);
        }
        // A failed page is stored as null rather than left out, so later indices keep their
        // meaning: if page 1 of three is missing, a frame naming page 2 still gets the third
        // picture.
        atlas->pages.push_back(std::move(page));
    }
    float scale = 1;
    if (sheet.contains("meta") && sheet["meta"].is_object()) {
        const nlohmann::json& meta = sheet["meta"];
        // Sheets may write the scale as a number or as a string such as "0.5". An absent scale
        // becomes the string "1" and takes the same path.
        const nlohmann::json sj = meta.contains("scale") ? meta["scale"] : nlohmann::json("1");
        if (sj.is_number())
            scale = sj.get<float>();
        else if (sj.is_string())
            scale = std::strtof(sj.get<std::string>().c_str(), nullptr);
    }
    // Reads one frame; a frame that does not fit is logged and skipped.
    auto readFrame = [&](const std::string& spriteName, const nlohmann::json& fj) {
        Rect frame, placed, source;
        if (!fj.is_object() || !ReadBox(fj, "frame", frame, true) ||
            !ReadBox(fj, "sourceSize", source, false)) {
            Log::ErrorF("{}: frame '{}' is malformed and skipped", sourceName, spriteName);
            return;
        }
        // Without a usable spriteSourceSize the frame counts as untrimmed and sits at the origin
        // of its source picture.
        if (!ReadBox(fj, "spriteSourceSize", placed, true))
            placed = {0, 0, frame.width, frame.height};
        // value() throws when the field holds another kind, such as a string; the loop below
        // catches that and skips the frame.
        if (fj.value("rotated", false)) {
            Log::ErrorF("{}: frame '{}' is rotated, which is not supported; skipped", sourceName,
                        spriteName);
            return;
        }
        // A missing or non-integer page means page 0, so a sheet with one page need not name it.
        const int pageIndex =
            fj.contains("page") && fj["page"].is_number_integer() ? fj["page"].get<int>() : 0;
        if (pageIndex < 0 || pageIndex >= static_cast<int>(atlas->pages.size()) ||
            !atlas->pages[pageIndex]) {
            Log::ErrorF("{}: frame '{}' names page {} which is not there; skipped", sourceName,
                        spriteName, pageIndex);
            return;
        }
        Vec2 pivot{0.5f, 0.5f};
        if (auto p = fj.find("pivot"); p != fj.end() && p->is_object())
            pivot = {p->value("x", 0.5f), p->value("y", 0.5f)};
        // Numbers too large for a float read as infinite; a frame must lie on its page.
        const Texture& page = *atlas->pages[pageIndex];
        // The width and height of `placed` are not tested, because only its x and y go into the
        // sprite.
        const bool finite = std::isfinite(frame.x) && std::isfinite(frame.y) &&
                            std::isfinite(frame.width) && std::isfinite(frame.height) &&
                            std::isfinite(placed.x) && std::isfinite(placed.y) &&
                            std::isfinite(source.width) && std::isfinite(source.height) &&
                            std::isfinite(pivot.x) && std::isfinite(pivot.y);
        // Touching the edge is allowed: on a page 256 wide, x 192 with width 64 ends at 256 and
        // passes, while x 193 is skipped.
        if (!finite || frame.x < 0 || frame.y < 0 || frame.width <= 0 || frame.height <= 0 ||
            frame.x + frame.width > static_cast<float>(page.Width()) ||
            frame.y + frame.height > static_cast<float>(page.Height()) || source.width <= 0 ||
            source.height <= 0) {
            Log::ErrorF("{}: frame '{}' does not lie on its {}x{} page; skipped", sourceName,
                        spriteName, page.Width(), page.Height());
            return;
        }
        auto sprite = std::make_shared<Sprite>(spriteName, atlas->pages[pageIndex], frame,
                                               Vec2{placed.x, placed.y},
                                               Vec2{source.width, source.height}, pivot);
        sprite->SetPixelScale(scale);
        // An array of another length is ignored, but a non-number among four entries throws and
        // loses the whole frame, since the sprite enters the map only after this step.
        if (auto b = fj.find("border"); b != fj.end() && b->is_array() && b->size() == 4)
            sprite->SetBorder({(*b)[0].get<float>(), (*b)[1].get<float>(), (*b)[2].get<float>(),
                               (*b)[3].get<float>()});
        atlas->sprites[spriteName] = std::move(sprite);
    };
    for (auto& [spriteName, fj] : sheet["frames"].items()) {
        try {
            readFrame(spriteName, fj);
        } catch (const nlohmann::json::exception& e) {
            // A value of the wrong kind inside a frame skips that frame only.
            Log::ErrorF("{}: frame '{}' is malformed and skipped ({})", sourceName, spriteName,
                        e.what());
        }
    }
    return atlas;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromPackage(const Package& package,
                                                      const std::string& atlasName) {
    const std::string entry = "atlases/" + atlasName + ".json";
    auto text = package.Read(entry);
    if (!text) {
        Log::ErrorF("{}: atlas sheet '{}' is missing", package.Name(), entry);
        return nullptr;
    }
    // Parse calls the reader only while it runs, so capturing the package by reference is enough.
    // No rereadPage is given, so deferred pages take over their bytes.
    return Parse(
        atlasName, *text,
        [&](const std::string& image) { return package.Read("atlases/" + image); },
        package.Name() + "/" + entry);
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::FromPackage(std::shared_ptr<const Package> package,
                                                      const std::string& atlasName) {
    if (!package) return nullptr;
    const std::string entry = "atlases/" + atlasName + ".json";
    auto text = package->Read(entry);
    if (!text) {
        Log::ErrorF("{}: atlas sheet '{}' is missing", package->Name(), entry);
        return nullptr;
    }
    return Parse(
        atlasName, *text,
        [&](const std::string& image) { return package->Read("atlases/" + image); },
        package->Name() + "/" + entry,
        [&](const std::string& image) -> Texture::EncodedReader {
            // This reader outlives the call, so it holds the package pointer and the picture name
            // by value. The package therefore stays alive as long as a page keeps its reader.
            return [package, image] { return package->Read("atlases/" + image); };
        });
}

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(const std::string& spriteName) const {
    auto it = sprites.find(spriteName);
    return it == sprites.end() ? nullptr : it->second;
}

std::vector<std::string> SpriteAtlas::SpriteNames() const {
    std::vector<std::string> out;
    out.reserve(sprites.size());
    // The map iterates in key order, which is what makes the result sorted.
    for (auto& [n, s] : sprites) out.push_back(n);
    return out;
}

void SpriteAtlas::Add(std::shared_ptr<Sprite> sprite) {
    // The sprite's own name is the key. std::move only casts here; the pointer is emptied by the
    // assignment itself, after Name() has been read.
    if (sprite) sprites[sprite->Name()] = std::move(sprite);
}

void SpriteAtlas::SetSpritesDrawnAlone(bool alone) {
    // Reaches only the sprites present now; one added later keeps its own setting.
    for (auto& [spriteName, sprite] : sprites) sprite->SetDrawnAlone(alone);
}

}  // namespace engine
