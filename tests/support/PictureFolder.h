#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "support/TempFolder.h"

namespace engine {

// Where a test writes the pictures it draws: the folder named by MIMBREL_PICTURES_DIR when it
// is set (to keep them for a look), otherwise a temporary folder of the test's own, so that
// test programs of several builds running at once never write the same file.
class PictureFolder {
  public:
    PictureFolder() {
        if (const char* dir = std::getenv("MIMBREL_PICTURES_DIR"); dir && *dir) {
            path = dir;
            std::filesystem::create_directories(path);
        } else {
            temp = std::make_unique<TempFolder>();
            path = temp->Path();
        }
    }

    // The folder.
    const std::filesystem::path& Path() const { return path; }

  private:
    std::unique_ptr<TempFolder> temp;
    std::filesystem::path path;
};

}  // namespace engine
