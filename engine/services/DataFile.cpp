#include "engine/services/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {

namespace {

// Names the kind of a file that is not a regular one.
std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

}  // namespace

DataFile::Status DataFile::Read(const std::filesystem::path& path, size_t maxBytes,
                                std::string& bytes, std::string& reason) {
    bytes.clear();
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        if (errno == ENOENT) {
            // A link that points nowhere is something in the file's place, not an absent file.
            if (::lstat(path.c_str(), &status) != 0) return Status::Absent;
            reason = "a link to nothing";
            return Status::NotRegular;
        }
        reason = std::strerror(errno);
        return Status::Failed;
    }
    if (!S_ISREG(status.st_mode)) {
        reason = KindOf(status.st_mode);
        return Status::NotRegular;
    }
    if (static_cast<unsigned long long>(status.st_size) > maxBytes) {
        reason = std::to_string(status.st_size) + " bytes, more than the " +
                 std::to_string(maxBytes) + " allowed";
        return Status::TooLarge;
    }
    // Non-blocking, so that a FIFO put in place since the check cannot make the open wait.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        reason = std::strerror(errno);
        return Status::Failed;
    }
    Status result = Status::Read;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        reason = "not a regular file";
        result = Status::NotRegular;
    } else {
        // One byte past the limit is asked for, so that a file that grew since is noticed.
        bytes.resize(static_cast<size_t>(status.st_size));
        size_t done = 0;
        for (;;) {
            if (done == bytes.size()) {
                if (bytes.size() > maxBytes) break;
                bytes.resize(std::min(maxBytes + 1, bytes.size() * 2 + 4096));
            }
            const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                reason = std::strerror(errno);
                result = Status::Failed;
                break;
            }
            if (n == 0) break;
            done += static_cast<size_t>(n);
        }
        bytes.resize(done);
        if (result == Status::Read && done > maxBytes) {
            reason = "more than the " + std::to_string(maxBytes) + " bytes allowed";
            result = Status::TooLarge;
        }
    }
    ::close(fd);
    if (result != Status::Read) bytes.clear();
    return result;
}

}  // namespace engine
