#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct zip;

// Read access to one built asset package (a zip archive) for the tests.
class PackageFile {
  public:
    explicit PackageFile(const std::filesystem::path& path);
    ~PackageFile();
    PackageFile(const PackageFile&) = delete;
    PackageFile& operator=(const PackageFile&) = delete;

    // True when the archive opened.
    bool IsOpen() const { return archive != nullptr; }
    // Every entry name, in archive order.
    std::vector<std::string> Names() const;
    // True when the entry exists.
    bool Has(const std::string& name) const;
    // The bytes of an entry, or none.
    std::optional<std::string> Read(const std::string& name) const;

  private:
    zip* archive = nullptr;
};
