/*
 * Reads nine-slice borders from a JSON object into a map by sprite name, then copies them onto
 * matching pictures. The constructor checks the form of each value; Apply checks names and sizes,
 * which needs the finished pictures. A bad entry is reported and skipped, and the others still
 * count.
 */
#include "tools/src/SliceBorders.h"

#include <nlohmann/json.hpp>

#include "tools/src/FileBytes.h"

namespace tools {

SliceBorders::SliceBorders(const std::filesystem::path& file, Diagnostics& diagnostics)
    : file(file) {
    std::error_code ec;
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return;
    // Parsing without exceptions gives a discarded value on bad input. That is not an object, so
    // broken and unreadable files both end in the error below.
    nlohmann::json document =
        nlohmann::json::parse(FileBytes::Read(file).value_or(""), nullptr, false);
    if (!document.is_object()) {
        diagnostics.Error(file,
                          "is not a JSON object of sprite name to [left, bottom, right, top]");
        return;
    }
    for (const auto& [name, value] : document.items()) {
        bool valid = value.is_array() && value.size() == 4;
        std::array<int, 4> border{};
        // Stops at the first bad number; zero is allowed.
        for (size_t i = 0; valid && i < 4; ++i) {
            valid = value[i].is_number_integer() && value[i].get<int>() >= 0;
            if (valid) border[i] = value[i].get<int>();
        }
        if (!valid) {
            diagnostics.Error(file,
                              "border of \"" + name +
                                  "\" is not four whole pixel counts [left, bottom, right, top]");
            continue;
        }
        borders[name] = border;
    }
}

void SliceBorders::Apply(std::vector<Picture>& pictures, Diagnostics& diagnostics) const {
    // Points into `pictures`, which must not grow or shrink while the map is used.
    std::map<std::string, Picture*> byName;
    for (Picture& picture : pictures) byName[picture.name] = &picture;
    for (const auto& [name, border] : borders) {
        auto found = byName.find(name);
        if (found == byName.end()) {
            diagnostics.Error(file, "border for \"" + name + "\", which is not a UI sprite");
            continue;
        }
        Picture& picture = *found->second;
        const auto [left, bottom, right, top] = border;
        // Compares with the untrimmed size: left 64 and right 64 need a width of at least 128, and
        // an exact fit is accepted.
        if (left + right > picture.sourceWidth || bottom + top > picture.sourceHeight) {
            diagnostics.Error(file, "border of \"" + name + "\" is larger than its " +
                                        std::to_string(picture.sourceWidth) + "x" +
                                        std::to_string(picture.sourceHeight) + " picture");
            continue;
        }
        picture.border = border;
    }
}

}  // namespace tools
