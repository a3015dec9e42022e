/*
 * Makes a uniquely named temporary folder and removes it on destruction.
 */
#include "bench/support/BenchFolder.h"

#include <stdlib.h>

#include <string>

namespace bench {

BenchFolder::BenchFolder() {
    std::string pattern = std::filesystem::temp_directory_path() / "mimbrel-bench-XXXXXX";
    // mkdtemp writes the chosen name into `pattern`; on failure `path` stays empty.
    if (mkdtemp(pattern.data())) path = pattern;
}

BenchFolder::~BenchFolder() {
    if (path.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

}  // namespace bench
