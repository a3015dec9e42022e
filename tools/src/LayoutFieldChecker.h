#pragma once

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "tools/src/Diagnostics.h"

namespace tools {

// Checks the nodes of a layout file against the fields the engine and the game declare: every
// component type must be known, every key declared and of its kind, every required field
// given, and every field that names a node must name one of the same layout (found as the
// run-time binder finds it, with included layouts built in). Errors give the file, the node
// path and the key.
class LayoutFieldChecker {
  public:
    // The layout an include names ("ui/MessageBoxYesNo", "entities/Character"), or nothing.
    using IncludeReader = std::function<std::optional<nlohmann::json>(const std::string& name)>;

    // Checks `document`, the parsed `text` of `file`; false when an error was reported. The
    // node names of a file that other layouts include (`included`) are checked where it is
    // included, since they may name nodes around it.
    static bool Check(const std::filesystem::path& file, std::string_view text,
                      const nlohmann::json& document, const IncludeReader& includes, bool included,
                      Diagnostics& diagnostics);
};

}  // namespace tools
