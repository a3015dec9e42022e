// Launch of the whole app process, headless on a fresh data folder: from the exec through the
// start and loading screens to the main scene once its start sequence has run and its first
// drawn frame is on screen (saved as a screenshot, which the run also pays for), and the process
// end. Against decoding, on one thread with SDL_image, every atlas page of the picture packages
// the app opens, in alternation. Target: launch <= 0.5 x decode (medians).
#include <SDL.h>
#include <SDL_image.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench/support/AppProcess.h"
#include "bench/support/Comparison.h"
#include "engine/assets/Package.h"

namespace {

// High definition: the larger picture packages.
constexpr const char* BenchMemoryMB = "4096";
// The picture packages of a high-definition launch.
constexpr const char* PicturePackages[] = {"backgrounds.hd", "parts.hd", "itemicons.hd", "ui"};
// Launch time against the decode of every page.
constexpr double Target = 0.5;
// Rounds of both sides, alternated.
constexpr int Rounds = 11;

// The page pictures of every atlas sheet in a package.
std::vector<std::string> PageBytes(const engine::Package& package) {
    std::vector<std::string> pages;
    for (const std::string& entry : package.Entries()) {
        if (!entry.starts_with("atlases/") || !entry.ends_with(".json")) continue;
        auto sheet = package.Read(entry);
        auto json = sheet ? nlohmann::json::parse(*sheet, nullptr, false) : nlohmann::json();
        if (!json.is_object() || !json.contains("meta")) continue;
        for (const auto& page : json["meta"]["pages"])
            if (auto bytes = package.Read("atlases/" + page["image"].get<std::string>()))
                pages.push_back(std::move(*bytes));
    }
    return pages;
}

// Decodes every page with SDL_image on this thread, into RGBA as a texture needs it; false when
// one does not decode.
bool DecodeAll(const std::vector<std::string>& pages) {
    for (const std::string& bytes : pages) {
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
        if (!surface) return false;
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
        if (!rgba) return false;
        SDL_FreeSurface(rgba);
    }
    return true;
}

}  // namespace

int main() {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    IMG_Init(IMG_INIT_PNG);
    std::vector<std::string> pages;
    for (const char* name : PicturePackages) {
        auto package =
            engine::Package::Open((std::filesystem::path(MIMBREL_TEST_DATA_DIR) / name).string());
        if (!package) {
            std::fprintf(stderr, "package %s is missing\n", name);
            return 1;
        }
        for (auto& bytes : PageBytes(*package)) pages.push_back(std::move(bytes));
    }
    const std::filesystem::path script =
        std::filesystem::path(MIMBREL_SOURCE_DIR) / "bench/scripts/launch.mbs";
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "mimbrel-launch";
    bool launched = true, decoded = true;
    bench::Comparison comparison(
        "whole-process launch to the first interactive frame",
        "SDL_image decode of all " + std::to_string(pages.size()) + " pages, one thread", Target);
    comparison.Run(
        Rounds,
        [&] {
            launched =
                bench::AppProcess::Run(MIMBREL_APP, script, folder, {"--memory-mb", BenchMemoryMB})
                    .ok &&
                launched;
        },
        [&] { decoded = DecodeAll(pages) && decoded; });
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (!launched || !decoded) {
        std::fprintf(stderr, launched ? "a page did not decode\n" : "the launch script failed\n");
        return 1;
    }
    return comparison.Report() ? 0 : 1;
}
