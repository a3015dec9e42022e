#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

class Package;
class Sprite;

// A named set of sprites on one or more pages, read from a sheet in the hash format
// (frame, trimmed, spriteSourceSize, sourceSize, pivot, page) with its page pictures.
class SpriteAtlas {
  public:
    // Reads the bytes of a page picture named in the sheet's meta.pages, or nothing.
    using PageReader = std::function<std::optional<std::string>(const std::string& image)>;

    explicit SpriteAtlas(std::string atlasName) : name(std::move(atlasName)) {}

    // Parses a sheet and reads its pages. A page whose picture header agrees with the size the
    // sheet gives is decoded when its pixels are first needed; others are decoded now. A sheet
    // that does not parse yields null; a bad frame or a page that cannot be read is logged
    // (naming `sourceName`) and its sprites skipped.
    // With `rereadPage`, such a page keeps no bytes: it reads them again through the reader
    // that `rereadPage` gives for its picture name whenever it decodes.
    static std::shared_ptr<SpriteAtlas> Parse(
        const std::string& atlasName, const std::string& sheetText, const PageReader& readPage,
        const std::string& sourceName,
        const std::function<Texture::EncodedReader(const std::string& image)>& rereadPage = {});
    // Reads "atlases/<atlasName>.json" and its pages from a package; null (logged) when absent.
    // The pages keep their encoded bytes.
    static std::shared_ptr<SpriteAtlas> FromPackage(const Package& package,
                                                    const std::string& atlasName);
    // The same from a package the pages keep open: they read their bytes from it again when
    // they decode, and keep none in memory.
    static std::shared_ptr<SpriteAtlas> FromPackage(std::shared_ptr<const Package> package,
                                                    const std::string& atlasName);

    const std::string& Name() const { return name; }
    // The sprite of that name, or null.
    std::shared_ptr<Sprite> GetSprite(const std::string& spriteName) const;
    // Every sprite name, sorted.
    std::vector<std::string> SpriteNames() const;
    size_t SpriteCount() const { return sprites.size(); }
    // The pages in sheet order (null where a page failed).
    const std::vector<std::shared_ptr<Texture>>& Pages() const { return pages; }
    // Adds or replaces a sprite (atlases built in code).
    void Add(std::shared_ptr<Sprite> sprite);
    // Has every sprite drawn from a texture of its own rectangle (Sprite::SetDrawnAlone).
    void SetSpritesDrawnAlone(bool alone);

  private:
    std::string name;
    std::vector<std::shared_ptr<Texture>> pages;
    std::map<std::string, std::shared_ptr<Sprite>> sprites;
};

}  // namespace engine
