/*
 * Reads entries out of a zip archive through libzip. Open is the way in: it hands back an object
 * that owns the archive handle until destruction, and lookups and reads go through that one
 * handle. The mutex is held for a whole lookup or read, since one libzip handle must not be used
 * by two threads at once.
 */
#include "engine/assets/Package.h"

#include <zip.h>

#include <filesystem>

#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<Package> Package::Open(const std::string& path) {
    int error = 0;
    zip* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (!archive) return nullptr;
    return std::unique_ptr<Package>(
        new Package(archive, std::filesystem::path(path).filename().string()));
}

Package::~Package() {
    if (handle) zip_discard(handle);
}

std::vector<std::string> Package::Entries() const {
    std::lock_guard lock(mutex);
    std::vector<std::string> out;
    const zip_int64_t n = zip_get_num_entries(handle, 0);
    for (zip_int64_t i = 0; i < n; ++i)
        if (const char* entry = zip_get_name(handle, i, 0)) out.emplace_back(entry);
    return out;
}

bool Package::Has(const std::string& entry) const {
    std::lock_guard lock(mutex);
    return zip_name_locate(handle, entry.c_str(), 0) >= 0;
}

std::optional<std::string> Package::Read(const std::string& entry) const {
    std::lock_guard lock(mutex);
    zip_stat_t st;
    zip_stat_init(&st);
    // The size sets the buffer's length and the test for a full read, so an entry of unknown size
    // counts as unreadable.
    if (zip_stat(handle, entry.c_str(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
        return std::nullopt;
    zip_file_t* f = zip_fopen(handle, entry.c_str(), 0);
    if (!f) return std::nullopt;
    std::string data(static_cast<size_t>(st.size), '\0');
    const zip_int64_t got = zip_fread(f, data.data(), st.size);
    zip_fclose(f);
    if (got < 0 || static_cast<zip_uint64_t>(got) != st.size) {
        Log::ErrorF("Package '{}': entry '{}' could not be read", name, entry);
        return std::nullopt;
    }
    return data;
}

// Takes no lock itself: Has locks for each try, and holding the non-recursive mutex here would
// deadlock. The order of `extensions` decides: with ".ogg" before ".wav", "sounds/rain.ogg" wins
// when both exist.
std::optional<std::string> Package::FindEntry(const std::string& prefix,
                                              const std::string& assetName,
                                              const std::vector<std::string>& extensions) const {
    for (auto& ext : extensions) {
        std::string entry = prefix + assetName + ext;
        if (Has(entry)) return entry;
    }
    return std::nullopt;
}

}  // namespace engine
