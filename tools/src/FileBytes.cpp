#include "tools/src/FileBytes.h"

#include <fstream>
#include <sstream>

namespace tools {

std::optional<std::string> FileBytes::Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream bytes;
    bytes << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return bytes.str();
}

}  // namespace tools
