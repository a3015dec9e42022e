// mimbrel-layout-format: writes layout files in their checked-in style.
//
//   mimbrel-layout-format [--check] FILE...
//
// Rewrites each FILE in place; with --check, lists the files that are not in the style and
// changes nothing. The exit code is 1 when a file does not parse or (with --check) differs.

#include <iostream>
#include <string>

#include "tools/src/FileBytes.h"
#include "tools/src/LayoutFormatter.h"

int main(int argc, char** argv) {
    bool check = false;
    bool failed = false;
    int files = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check") {
            check = true;
            continue;
        }
        ++files;
        auto text = tools::FileBytes::Read(arg);
        auto formatted = text ? tools::LayoutFormatter::FormatText(*text) : std::nullopt;
        if (!formatted) {
            std::cerr << arg << ": error: " << (text ? "JSON does not parse" : "cannot be read")
                      << "\n";
            failed = true;
        } else if (*formatted != *text) {
            if (check) {
                std::cerr << arg << ": not in the layout style (run scripts/format-layouts)\n";
                failed = true;
            } else if (!tools::FileBytes::Write(arg, *formatted)) {
                std::cerr << arg << ": error: cannot be written\n";
                failed = true;
            }
        }
    }
    if (files == 0) {
        std::cerr << "usage: mimbrel-layout-format [--check] FILE...\n";
        return 2;
    }
    return failed ? 1 : 0;
}
