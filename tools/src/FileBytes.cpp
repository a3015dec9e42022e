/*
 * Moves whole files between disk and string in binary mode, so line endings stay untouched.
 */
#include "tools/src/FileBytes.h"

#include <fstream>
#include <sstream>

namespace tools {

std::optional<std::string> FileBytes::Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream bytes;
    bytes << in.rdbuf();
    // An empty file sets the fail bit on `bytes`, not on `in`, so it gives an empty string rather
    // than none.
    if (in.bad()) return std::nullopt;
    return bytes.str();
}

bool FileBytes::Write(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        // The inner block closes the stream before the rename.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << bytes;
        out.flush();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    return !error;
}

}  // namespace tools
