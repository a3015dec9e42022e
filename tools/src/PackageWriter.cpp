/*
 * Gathers named byte strings in a sorted map and writes them through libzip to a temporary file,
 * which is then renamed to the final path. The archive refers to the stored bytes without copying
 * them, so the entries must stay unchanged until it is closed.
 */
#include "tools/src/PackageWriter.h"

#include <unistd.h>
#include <zip.h>

#include <cstdio>

namespace tools {

namespace {

// 2020-01-01 00:00:00 UTC, the time stamp of every entry.
constexpr time_t kEntryTime = 1577836800;

}  // namespace

void PackageWriter::Add(const std::string& name, std::string bytes, bool compress) {
    entries[name] = Entry{std::move(bytes), compress};
}

// `error` must not be null; it is set when false is returned and left alone on success.
bool PackageWriter::Write(const std::filesystem::path& path, std::string* error) const {
    std::error_code ec;
    // A failure here is not reported by itself; opening the temporary file then fails and gives
    // the message.
    std::filesystem::create_directories(path.parent_path(), ec);
    std::filesystem::path temp = path;
    // The process id keeps two processes that write the same package from sharing a temporary
    // file.
    temp += ".tmp" + std::to_string(::getpid());
    std::filesystem::remove(temp, ec);

    int zipError = 0;
    zip_t* archive = zip_open(temp.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &zipError);
    if (!archive) {
        zip_error_t details;
        zip_error_init_with_code(&details, zipError);
        *error = "cannot create " + temp.string() + ": " + zip_error_strerror(&details);
        zip_error_fini(&details);
        return false;
    }
    // The message is built before the archive is discarded, because zip_strerror reads from it.
    auto fail = [&](const std::string& what) {
        *error = what + ": " + zip_strerror(archive);
        zip_discard(archive);
        std::filesystem::remove(temp, ec);
        return false;
    };
    for (const auto& [name, entry] : entries) {
        zip_source_t* source =
            zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        if (!source) return fail("cannot add " + name);
        zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // A successful zip_file_add takes over the source, so it is freed only on failure.
            zip_source_free(source);
            return fail("cannot add " + name);
        }
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                 entry.compress ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
        zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), kEntryTime, 0);
    }
    if (entries.empty()) {
        // libzip writes no file for an archive without entries; an empty package is still a
        // package, so write the bare end-of-central-directory record.
        zip_discard(archive);
        static const char emptyZip[22] = {'P', 'K', 5, 6};
        FILE* file = std::fopen(temp.c_str(), "wb");
        if (!file || std::fwrite(emptyZip, 1, sizeof emptyZip, file) != sizeof emptyZip) {
            if (file) std::fclose(file);
            *error = "cannot write " + temp.string();
            return false;
        }
        std::fclose(file);
    } else if (zip_close(archive) != 0) {
        return fail("cannot write " + temp.string());
    }
    // Within one folder the rename replaces an older package in a single step.
    std::filesystem::rename(temp, path, ec);
    if (ec) {
        *error = "cannot move " + temp.string() + " to " + path.string() + ": " + ec.message();
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace tools
