#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "tools/src/Picture.h"

namespace tools {

// Keeps rasterised pictures on disk under a key made from their source and settings, so a
// rebuild only rasterises art that changed. Entries are written atomically; several
// builder processes may share one cache folder.
class RasterCache {
  public:
    // A cache in `folder` (created when missing); an empty folder disables caching.
    explicit RasterCache(std::filesystem::path folder);

    // The picture stored under `key` (its name is left empty), or none.
    std::optional<Picture> Load(const std::string& key) const;
    // Only the trim rectangle and source size of the entry under `key`, without the pixels.
    std::optional<Picture> LoadBounds(const std::string& key) const;
    // Stores `picture` under `key`; a failure to write only costs a later re-render.
    void Store(const std::string& key, const Picture& picture) const;

  private:
    std::optional<Picture> Read(const std::string& key, bool withPixels) const;

    std::filesystem::path folder;
};

}  // namespace tools
