/*
 * Keeps the document as one file in a folder that other programs may change too. Read returns the
 * text with a tag computed from it; Write takes a lock, reads the file again and replaces it only
 * if the tag still matches. Replacement goes through a temporary file and a rename, so a reader
 * that opens the document gets the old text or the new one, not a part. Damaged text is kept aside
 * by the same replacement under another name.
 */
#include "cloud/FolderBackend.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>

#include "cloud/CloudDocument.h"

namespace {

// Closes a file descriptor when it goes.
struct FileDescriptor {
    // Meant to be used in place: a copy would close the same descriptor a second time.
    int fd = -1;
    ~FileDescriptor() {
        if (fd >= 0) ::close(fd);
    }
};

// The system's reason for the last failed call.
std::string SystemError() {
    // Call it straight after the failure, before another system call can change errno.
    return std::strerror(errno);
}

// Writes all of `text` to `fd`; false on failure.
bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        // A signal can interrupt the write before anything is written; that is no failure, so it
        // is tried again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        // The system may take fewer bytes than asked for, so the next round goes on from there.
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool FolderBackend::Replace(const std::filesystem::path& target, const std::string& text,
                            std::string& error) {
    const std::filesystem::path folder = target.parent_path();
    // The temporary file lies beside the target because a rename is atomic only within one file
    // system. The process id keeps two processes from writing the same one.
    const std::filesystem::path temporary = target.string() + ".tmp-" + std::to_string(::getpid());
    {
        FileDescriptor out{
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600)};
        // The data is forced to disk before the rename; otherwise a crash could leave the
        // document's name on a file whose contents never arrived.
        if (out.fd < 0 || !WriteAll(out.fd, text) || ::fsync(out.fd) != 0) {
            // The message is built before the unlink, which could change errno.
            error = temporary.string() + ": " + SystemError();
            ::unlink(temporary.c_str());
            return false;
        }
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        error = target.string() + ": " + SystemError();
        ::unlink(temporary.c_str());
        return false;
    }
    // Syncing the folder makes the rename itself last through a crash. Its failure is not
    // reported, since the new file is already in place.
    FileDescriptor directory{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    if (directory.fd >= 0) ::fsync(directory.fd);
    return true;
}

bool FolderBackend::Writable(std::string& error) const {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        error = "the folder " + folder.string() + " is not there";
        return false;
    }
    // True when no write bit is set for owner, group or others: mode 0555 is refused, 0755 passes.
    // Whether this process may write shows only when a file is opened.
    if ((info.st_mode & 0222) == 0) {
        error = "the folder " + folder.string() + " is read-only";
        return false;
    }
    return true;
}

bool FolderBackend::KeepAside(const std::string& text, std::string& error) {
    if (!Writable(error)) return false;
    const std::string base = (folder / DocumentName).string() + ".damaged-" + TimeStamp();
    std::filesystem::path aside = base;
    std::error_code ignored;
    // A name already taken gets "-2", then "-3", so text kept aside earlier in the same time stamp
    // is not replaced.
    for (int n = 2; std::filesystem::exists(aside, ignored); ++n)
        aside = base + "-" + std::to_string(n);
    return Replace(aside, text, error);
}

std::string FolderBackend::TagOf(const std::string& text) {
    // FNV-1a over the bytes, with the length: two different documents that a sync client could
    // leave in the folder do not share a tag in practice.
    uint64_t hash = 1469598103934665603ull;
    // Read as unsigned, so that bytes from 0x80 up are not sign-extended before they enter the
    // hash.
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    std::ostringstream out;
    // A five-byte text gives a tag ending in "-5". Even an empty file gets a tag that is not
    // empty, which keeps it apart from the empty tag of an absent one.
    out << std::hex << hash << '-' << std::dec << text.size();
    return out.str();
}

bool FolderBackend::ReadFile(std::string& text, bool& absent, std::string& error) const {
    absent = false;
    const std::filesystem::path path = folder / DocumentName;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        // A missing file is an answer, not a failure: the result is true, with `absent` set and
        // `text` left alone.
        if (errno == ENOENT) {
            absent = true;
            return true;
        }
        error = path.string() + ": " + SystemError();
        return false;
    }
    // Checked before reading, so that an oversized file is not loaded into memory.
    if (!S_ISREG(info.st_mode) || static_cast<size_t>(info.st_size) > CloudDocument::MaxTextBytes) {
        error = path.string() + " is not a document file";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in.good() && !in.eof()) {
        error = path.string() + ": cannot be read";
        return false;
    }
    text = bytes.str();
    return true;
}

CloudBackend::ReadResult FolderBackend::Read() {
    ReadResult result;
    std::error_code ec;
    // A missing folder is an error and not Absent, which would tell an upload that the store is
    // there and empty.
    if (!std::filesystem::is_directory(folder, ec)) {
        result.error = "the folder " + folder.string() + " is not there";
        return result;
    }
    bool absent = false;
    if (!ReadFile(result.text, absent, result.error)) return result;
    result.status = absent ? ReadResult::Status::Absent : ReadResult::Status::Found;
    if (!absent) result.tag = TagOf(result.text);
    return result;
}

CloudBackend::WriteResult FolderBackend::Write(const std::string& text,
                                               const std::string& expectedTag) {
    WriteResult result;
    if (!Writable(result.error)) return result;
    // The lock is a file of its own because Replace puts a new file under the document's name, and
    // a lock on the old one would no longer protect it. It is released when `lock` closes at
    // return, and it binds only programs that take it too.
    FileDescriptor lock{::open((folder / LockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)};
    if (lock.fd < 0 || ::flock(lock.fd, LOCK_EX) != 0) {
        result.error = "the folder cannot be locked: " + SystemError();
        return result;
    }
    std::string current;
    bool absent = false;
    // The file is read again under the lock, so no other holder of the lock can write between the
    // comparison and the replacement.
    if (!ReadFile(current, absent, result.error)) return result;
    const std::string currentTag = absent ? std::string() : TagOf(current);
    // An empty expected tag matches only an absent file: if the caller found none and one has
    // appeared since, this is a conflict.
    if (currentTag != expectedTag) {
        result.status = WriteResult::Status::Conflict;
        return result;
    }
    if (!Replace(folder / DocumentName, text, result.error)) return result;
    result.status = WriteResult::Status::Written;
    result.tag = TagOf(text);
    return result;
}
