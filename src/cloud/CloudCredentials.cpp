/*
 * Reads a user name and password from a small file that belongs to the user running the program
 * and grants nothing to group or others. Read opens the file once, checks owner, mode and size on
 * that descriptor, and only then reads and splits the text into lines.
 */
#include "cloud/CloudCredentials.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <istream>
#include <sstream>

namespace {

// The longest credentials file read.
constexpr off_t MaxFileBytes = 64 * 1024;

// Takes one line (without its end, and without a carriage return before it) from `in`.
bool NextLine(std::istream& in, std::string& line) {
    if (!std::getline(in, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

}  // namespace

std::optional<CloudCredentials> CloudCredentials::Read(const std::filesystem::path& file,
                                                       std::string& error) {
    // O_NOFOLLOW makes the open fail when the last path component is a symbolic link. Checking the
    // descriptor and not the path means the file examined is the file read.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        error = "the credentials file " + file.string() + " cannot be opened";
        return std::nullopt;
    }
    struct stat info {};
    std::string bytes;
    bool usable = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    if (!usable) {
        error = "the credentials file " + file.string() + " is not a regular file";
    } else if (info.st_uid != ::geteuid()) {
        usable = false;
        error = "the credentials file " + file.string() + " belongs to another user";
    } else if ((info.st_mode & 077) != 0) {
        usable = false;
        error = "the credentials file " + file.string() +
                " may be read or written by others; allow only its owner (chmod 600)";
    } else if (info.st_size > MaxFileBytes) {
        usable = false;
        error = "the credentials file " + file.string() + " is too large";
    } else {
        bytes.resize(static_cast<size_t>(info.st_size));
        const ssize_t n = ::read(fd, bytes.data(), bytes.size());
        // A short read counts as a failure. An empty file passes here and is refused below for its
        // missing user name.
        usable = n == info.st_size;
        if (!usable) error = "the credentials file " + file.string() + " cannot be read";
    }
    ::close(fd);
    if (!usable) return std::nullopt;
    std::istringstream in(bytes);
    CloudCredentials credentials;
    if (!NextLine(in, credentials.user) || credentials.user.empty()) {
        error = "the credentials file " + file.string() + " has no user name on its first line";
        return std::nullopt;
    }
    // The result is not checked, so a file with one line gives an empty password.
    NextLine(in, credentials.password);
    return credentials;
}
