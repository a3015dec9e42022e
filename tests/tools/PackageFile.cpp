/*
 * Opens a zip archive read-only in the constructor and holds the handle until the destructor. When
 * opening fails the handle stays null, and the methods then answer with an empty list, false or
 * none.
 */
#include "PackageFile.h"

#include <zip.h>

PackageFile::PackageFile(const std::filesystem::path& path) {
    int error = 0;
    archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
}

PackageFile::~PackageFile() {
    // Discarding closes the archive without writing anything back.
    if (archive) zip_discard(archive);
}

std::vector<std::string> PackageFile::Names() const {
    std::vector<std::string> names;
    if (!archive) return names;
    zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        names.emplace_back(zip_get_name(archive, static_cast<zip_uint64_t>(i), 0));
    }
    return names;
}

bool PackageFile::Has(const std::string& name) const {
    return archive && zip_name_locate(archive, name.c_str(), 0) >= 0;
}

std::optional<std::string> PackageFile::Read(const std::string& name) const {
    if (!archive) return std::nullopt;
    zip_stat_t stat;
    if (zip_stat(archive, name.c_str(), 0, &stat) != 0) return std::nullopt;
    zip_file_t* file = zip_fopen(archive, name.c_str(), 0);
    if (!file) return std::nullopt;
    std::string bytes(stat.size, '\0');
    zip_int64_t read = zip_fread(file, bytes.data(), stat.size);
    zip_fclose(file);
    // A failed read returns -1 and a short one returns fewer bytes; both differ from the size, so
    // a partial entry is not handed out.
    if (read != static_cast<zip_int64_t>(stat.size)) return std::nullopt;
    return bytes;
}
