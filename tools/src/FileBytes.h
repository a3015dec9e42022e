#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tools {

// Reads and writes whole source files.
class FileBytes {
  public:
    // Every byte of `file`, or none when it cannot be read.
    static std::optional<std::string> Read(const std::filesystem::path& file);
    // Replaces `file` with `bytes` through a temporary file beside it, so that a failed write
    // leaves the old file whole. False when it cannot be written.
    static bool Write(const std::filesystem::path& file, const std::string& bytes);
};

}  // namespace tools
