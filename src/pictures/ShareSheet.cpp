/*
 * Puts a finished picture on disk, then passes its path to the desktop. WriteFile builds the file
 * under a temporary name and reports failure through its `error` text, while Open reports through
 * its return value and the log. The two share no state, so a caller runs Open only with a path
 * WriteFile returned.
 */
#include "pictures/ShareSheet.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/services/Services.h"

namespace {

// Loops because write may take only part: if 6 of 10 bytes go through, the next call starts at
// offset 6 with 4 left. Empty input succeeds without a write.
bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

}  // namespace

std::optional<std::filesystem::path> ShareSheet::WriteFile(const std::filesystem::path& folder,
                                                           std::string_view fileName,
                                                           std::span<const uint8_t> bytes,
                                                           std::string& error) {
    // A failure here is not checked, since mkstemp then fails too and reports it.
    std::error_code code;
    std::filesystem::create_directories(folder, code);
    // Same folder as the target, because rename cannot cross file systems.
    std::string temp = (folder / ".sharing-XXXXXX").string();
    const int fd = mkstemp(temp.data());
    if (fd < 0) {
        error = fmt::format("cannot write into {}: {}", folder.string(), std::strerror(errno));
        return std::nullopt;
    }
    // mkstemp creates the file readable by its owner only, hence the fchmod.
    const bool written = WriteAll(fd, bytes) && fchmod(fd, 0644) == 0 && fsync(fd) == 0;
    // Saved now because close and unlink may overwrite errno.
    const int writeError = errno;
    close(fd);
    const std::filesystem::path target = folder / fileName;
    if (!written || rename(temp.c_str(), target.c_str()) != 0) {
        const int failure = written ? errno : writeError;
        unlink(temp.c_str());
        error = fmt::format("cannot write {}: {}", target.string(), std::strerror(failure));
        return std::nullopt;
    }
    // Syncing the folder makes the rename itself durable; failure here still returns the file.
    if (const int dir = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        fsync(dir);
        close(dir);
    }
    return target;
}

bool ShareSheet::Open(const std::filesystem::path& file, std::string_view subject,
                      std::string_view text) {
    // With an error code, a failed lookup yields false instead of throwing.
    std::error_code code;
    if (!std::filesystem::is_regular_file(file, code)) {
        engine::Log::ErrorF("ShareSheet: {} is not there; nothing shared", file.string());
        return false;
    }
    engine::Log::InfoF("ShareSheet: share {} subject \"{}\" text \"{}\"", file.string(), subject,
                       text);
    return engine::Services::Get().desktop.Share(file);
}
