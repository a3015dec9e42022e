// mimbrel-content: builds the asset packages from the content folder.
//
//   mimbrel-content --content DIR --output DIR [--cache DIR] [--jobs N] GROUP...
//
// GROUP is one of parts, backgrounds, itemicons, tables, ui, entities, sounds, or all.
// Content errors are printed as "file:line:column: error: text" and make the exit code 1;
// no package of a failed run is written.

#include <algorithm>
#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tools/src/ContentBuilder.h"
#include "tools/src/TableChecks.h"

namespace {

int Usage(const std::string& problem) {
    std::cerr << "mimbrel-content: " << problem << "\n"
              << "usage: mimbrel-content --content DIR --output DIR [--cache DIR] [--jobs N] "
                 "GROUP...\n"
              << "groups: parts backgrounds itemicons tables ui entities sounds all\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    tools::ContentBuilder::Options options;
    std::vector<std::string> groups;
    const std::vector<std::string> known = tools::ContentBuilder::Groups();
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--content" || arg == "--output" || arg == "--cache" || arg == "--jobs") {
            const char* text = value();
            if (!text) return Usage(arg + " needs a value");
            if (arg == "--content") options.contentDir = text;
            if (arg == "--output") options.outputDir = text;
            if (arg == "--cache") options.cacheDir = text;
            if (arg == "--jobs")
                options.threads = static_cast<unsigned>(std::max(1, std::atoi(text)));
        } else if (arg == "all") {
            groups.insert(groups.end(), known.begin(), known.end());
        } else if (std::find(known.begin(), known.end(), arg) != known.end()) {
            groups.push_back(arg);
        } else {
            return Usage("unknown argument \"" + arg + "\"");
        }
    }
    if (options.contentDir.empty() || options.outputDir.empty()) {
        return Usage("--content and --output are required");
    }
    if (groups.empty()) return Usage("no package group given");
    options.reportTableErrors = std::find(groups.begin(), groups.end(), "tables") != groups.end();

    // Table loaders log through the engine; their errors come back as diagnostics instead.
    engine::Log::SetConsole(false);
    tools::Diagnostics diagnostics;
    tools::ContentBuilder builder(options, diagnostics);
    auto start = std::chrono::steady_clock::now();
    for (const std::string& group : groups) builder.Build(group);
    bool ok = builder.WritePackages();
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    diagnostics.Print(std::cerr);
    if (ok) {
        for (const std::string& group : groups) {
            for (const std::string& package : tools::ContentBuilder::PackagesOf(group)) {
                std::cout << "mimbrel-content: wrote " << (options.outputDir / package).string()
                          << "\n";
            }
        }
        if (options.reportTableErrors)
            std::cout << "mimbrel-content: tables hold " << tools::TableChecks::Counts() << "\n";
        std::cout << "mimbrel-content: built in " << seconds << " s\n";
    } else {
        std::cerr << "mimbrel-content: " << diagnostics.ErrorCount()
                  << " content error(s); packages not written\n";
        return 1;
    }
    return 0;
}
