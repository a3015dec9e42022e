#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "tools/src/ContentSources.h"
#include "tools/src/Diagnostics.h"

namespace tools {

// The picture sources of every atlas by sprite name: part art, background pictures, objects,
// extra icons and the UI kit. Two files that would give the same sprite name in one atlas
// are an error.
class ArtCatalogue {
  public:
    // The kinds of picture source, one per atlas family.
    enum class Kind { Parts, BackgroundImages, BackgroundObjects, Icons, UI };

    ArtCatalogue(const ContentSources& sources, Diagnostics& diagnostics);

    // The source file of sprite `name` of `kind`, or none.
    std::optional<std::filesystem::path> Find(Kind kind, const std::string& name) const;
    // Every sprite name of `kind` with its source file, in name order.
    const std::map<std::string, std::filesystem::path>& All(Kind kind) const;

  private:
    std::map<Kind, std::map<std::string, std::filesystem::path>> sources;
};

}  // namespace tools
