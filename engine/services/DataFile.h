#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// Reads a whole file of the private data folder safely: only a regular file (a folder, a device
// such as /dev/zero, a FIFO or a socket in its place is refused without reading from it, and
// nothing ever waits on it), only up to a size far beyond any real save, and without streams that
// throw.
class DataFile {
  public:
    // What a read found.
    enum class Status {
        // No file at the path.
        Absent,
        // The bytes were read.
        Read,
        // Something other than a regular file is there.
        NotRegular,
        // The file is larger than allowed.
        TooLarge,
        // The file could not be opened or read.
        Failed
    };

    // Reads the file at `path` into `bytes` when it is a regular file of at most `maxBytes`;
    // `reason` says why otherwise (for the log).
    static Status Read(const std::filesystem::path& path, size_t maxBytes, std::string& bytes,
                       std::string& reason);
};

}  // namespace engine
