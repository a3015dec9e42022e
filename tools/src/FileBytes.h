#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tools {

// Reads whole source files.
class FileBytes {
  public:
    // Every byte of `file`, or none when it cannot be read.
    static std::optional<std::string> Read(const std::filesystem::path& file);
};

}  // namespace tools
