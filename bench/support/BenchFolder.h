#pragma once

#include <filesystem>

namespace bench {

// A fresh folder under the temporary folder for one benchmark run, removed with everything in it
// at the end.
class BenchFolder {
  public:
    BenchFolder();
    ~BenchFolder();
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    // The folder; empty when none could be made.
    const std::filesystem::path& Path() const { return path; }

  private:
    std::filesystem::path path;
};

}  // namespace bench
