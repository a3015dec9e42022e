#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace tools {

// Collects the entries of one asset package and writes them as a zip archive.
class PackageWriter {
  public:
    // Adds or replaces the entry `name`. `compress` deflates it; pictures and sounds that are
    // compressed already are stored as they are.
    void Add(const std::string& name, std::string bytes, bool compress);
    // True when an entry of that name was added.
    bool Has(const std::string& name) const { return entries.count(name) != 0; }

    // Writes the archive to `path` through a temporary file in the same folder, so a failed
    // build never leaves a half-written package. Entries are in name order with a fixed time
    // stamp, so the same content gives the same file.
    bool Write(const std::filesystem::path& path, std::string* error) const;

  private:
    // Bytes of an entry and whether to deflate them.
    struct Entry {
        std::string bytes;
        bool compress = true;
    };
    std::map<std::string, Entry> entries;
};

}  // namespace tools
