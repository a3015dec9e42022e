#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct zip;

namespace engine {

// An asset package: a zip archive opened by file name, with named entries that can be listed and
// read. A package that failed to open yields nothing for every request.
class Package {
  public:
    // Opens the archive at `path`; returns null (and logs nothing: the caller decides) on failure.
    static std::unique_ptr<Package> Open(const std::string& path);
    ~Package();
    Package(const Package&) = delete;
    Package& operator=(const Package&) = delete;

    // The archive's file name without folders (the package name).
    const std::string& Name() const { return name; }
    // Every entry name in the archive.
    std::vector<std::string> Entries() const;
    // True when the archive holds the entry.
    bool Has(const std::string& entry) const;
    // The bytes of an entry, or nothing when absent or unreadable. Safe from several threads.
    std::optional<std::string> Read(const std::string& entry) const;
    // The first existing entry among `prefix + name + ext` for each ext, or nothing.
    std::optional<std::string> FindEntry(const std::string& prefix, const std::string& assetName,
                                         const std::vector<std::string>& extensions) const;

  private:
    Package(zip* archive, std::string packageName)
        : handle(archive), name(std::move(packageName)) {}

    zip* handle;
    std::string name;
    mutable std::mutex mutex;
};

}  // namespace engine
