/*
 * Stores each picture as one file named after its key: a fixed header, then the deflated pixels.
 * Load and LoadBounds share one reader, which stops after the header when only bounds are wanted.
 * Store writes a temporary file and renames it into place. Problems on either side are not
 * reported; a bad entry simply counts as a miss.
 */
#include "tools/src/RasterCache.h"

#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <fstream>

namespace tools {

namespace {

constexpr uint32_t kMagic = 0x4d435231;  // "MCR1"

// Fixed header of one entry, followed by the deflated trimmed pixels.
struct Header {
    // The struct is written to disk as it lies in memory, so changing its fields needs a new magic
    // number to keep old entries from being misread.
    uint32_t magic;
    int32_t sourceWidth, sourceHeight;
    int32_t trimX, trimY, trimW, trimH;
    uint32_t packedSize;
};

}  // namespace

RasterCache::RasterCache(std::filesystem::path folder) : folder(std::move(folder)) {
    if (!this->folder.empty()) {
        std::error_code ec;
        // An error is ignored here; without the folder, loads miss and stores fail quietly.
        std::filesystem::create_directories(this->folder, ec);
    }
}

std::optional<Picture> RasterCache::Load(const std::string& key) const {
    return Read(key, true);
}

std::optional<Picture> RasterCache::LoadBounds(const std::string& key) const {
    return Read(key, false);
}

std::optional<Picture> RasterCache::Read(const std::string& key, bool withPixels) const {
    if (folder.empty()) return std::nullopt;
    std::ifstream in(folder / (key + ".raster"), std::ios::binary);
    if (!in) return std::nullopt;
    Header header{};
    // A short file, a foreign magic number or an empty trim counts as a miss.
    if (!in.read(reinterpret_cast<char*>(&header), sizeof header) || header.magic != kMagic ||
        header.trimW <= 0 || header.trimH <= 0) {
        return std::nullopt;
    }
    Picture picture;
    picture.sourceWidth = header.sourceWidth;
    picture.sourceHeight = header.sourceHeight;
    picture.trim = {header.trimX, header.trimY, header.trimW, header.trimH};
    if (!withPixels) return picture;
    std::string packed(header.packedSize, '\0');
    if (!in.read(packed.data(), header.packedSize)) return std::nullopt;
    picture.pixels = Image(header.trimW, header.trimH);
    // On input this is the room in the buffer, on output the bytes unpacked. Fewer bytes than the
    // trim size needs means the entry does not match its header.
    uLongf size = static_cast<uLongf>(picture.pixels.Pixels().size());
    if (uncompress(picture.pixels.Pixels().data(), &size,
                   reinterpret_cast<const Bytef*>(packed.data()), packed.size()) != Z_OK ||
        size != picture.pixels.Pixels().size()) {
        return std::nullopt;
    }
    return picture;
}

void RasterCache::Store(const std::string& key, const Picture& picture) const {
    if (folder.empty()) return;
    const auto& pixels = picture.pixels.Pixels();
    uLongf packedSize = compressBound(pixels.size());
    std::string packed(packedSize, '\0');
    // Level 1 favours speed over size; packedSize shrinks from the bound to the real length.
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, pixels.data(),
                  pixels.size(), 1) != Z_OK) {
        return;
    }
    Header header{kMagic,
                  picture.sourceWidth,
                  picture.sourceHeight,
                  picture.trim.x,
                  picture.trim.y,
                  picture.trim.w,
                  picture.trim.h,
                  static_cast<uint32_t>(packedSize)};
    static std::atomic<unsigned> counter{0};
    // Process id and counter keep writers apart, as in "<key>.tmp812_0", even when they store the
    // same key.
    auto temp =
        folder / (key + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(packed.data(), static_cast<std::streamsize>(packedSize));
        if (!out) {
            out.close();
            std::error_code ec;
            std::filesystem::remove(temp, ec);
            return;
        }
    }
    std::error_code ec;
    // The inner scope has closed the file by now. The rename within one folder replaces the entry
    // in one step, so a reader never sees a half-written one.
    std::filesystem::rename(temp, folder / (key + ".raster"), ec);
    if (ec) std::filesystem::remove(temp, ec);
}

}  // namespace tools
