/*
 * Stores a list of placed objects as one binary file and reads it back all or nothing. The layout
 * is the magic, a count, the entries with their texts, then a CRC-32 of everything before it, with
 * integers in little-endian order. Encode and Decode must list the entry fields in the same order,
 * since nothing in the file names them. Read wraps Decode with the file's status, and Write
 * replaces the old file only once the new bytes are synced.
 */
#include "persistence/PlacedObjectsFile.h"

#include <fcntl.h>
#include <unistd.h>
#include <zlib.h>

#include <array>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <system_error>

#include "engine/services/DataFile.h"

namespace {

// Checked first by Decode, and covered by the checksum as well.
constexpr std::string_view Magic = "MBE1";
// Bytes of an entry without its text: typeId, nine floats and the text length.
constexpr size_t FixedEntryBytes = 4 * 11;

void PutU32(std::string& out, uint32_t v) {
    // Lowest byte first whatever the machine's own order: 0x01020304 is written as 04 03 02 01.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

uint32_t Crc(std::string_view bytes) {
    return static_cast<uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

// Reads numbers from the front of a byte range; `ok` turns false once a read runs past its end.
class Reader {
  public:
    // Holds a view and copies nothing, so the bytes must outlive the reader.
    explicit Reader(std::string_view bytes) : bytes(bytes) {}
    uint32_t U32() {
        if (bytes.size() < 4) {
            // A failed read consumes nothing, and ok never turns true again, so a caller may do
            // several reads and test once afterwards.
            ok = false;
            return 0;
        }
        uint32_t v = 0;
        // The step through uint8_t matters where char is signed: a byte of 0xff would otherwise be
        // sign-extended and set all the higher bits.
        for (int i = 0; i < 4; ++i)
            v |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[i])) << (8 * i);
        bytes.remove_prefix(4);
        return v;
    }
    float F32() { return std::bit_cast<float>(U32()); }
    std::string_view Take(size_t n) {
        if (bytes.size() < n) {
            ok = false;
            return {};
        }
        std::string_view taken = bytes.substr(0, n);
        bytes.remove_prefix(n);
        return taken;
    }
    size_t Left() const { return bytes.size(); }
    bool ok = true;

  private:
    std::string_view bytes;
};

// Writes all of `bytes` to `fd`.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        // A signal may interrupt the write before any byte is taken, so it is tried again. A short
        // write is normal too, and the loop goes on with the rest.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

}  // namespace

std::string PlacedObjectsFile::Encode(const std::vector<SaveDataEntity>& entities) {
    std::string out(Magic);
    PutU32(out, static_cast<uint32_t>(entities.size()));
    for (const SaveDataEntity& e : entities) {
        PutU32(out, static_cast<uint32_t>(e.typeId));
        // The angle is stored as StoredAngle returns it, and Decode puts that value back as it
        // stands. The floats travel as raw bits, so they return exactly.
        const float floats[] = {e.positionX,
                                e.positionY,
                                SaveDataEntity::StoredAngle(e.rotateAngle),
                                e.scaleX,
                                e.scaleY,
                                e.color.colorStore[0],
                                e.color.colorStore[1],
                                e.color.colorStore[2],
                                e.color.colorStore[3]};
        for (float f : floats) PutU32(out, std::bit_cast<uint32_t>(f));
        PutU32(out, static_cast<uint32_t>(e.text.size()));
        out += e.text;
    }
    // The checksum is computed before its four bytes are appended, so it does not cover itself.
    PutU32(out, Crc(out));
    return out;
}

std::optional<std::vector<SaveDataEntity>> PlacedObjectsFile::Decode(std::string_view bytes) {
    // The smallest file is 12 bytes: magic, a count of 0 and the checksum. This also keeps the
    // subtraction of 4 below from wrapping.
    if (bytes.size() < Magic.size() + 8 || bytes.substr(0, Magic.size()) != Magic)
        return std::nullopt;
    const std::string_view body = bytes.substr(0, bytes.size() - 4);
    Reader trailer(bytes.substr(bytes.size() - 4));
    if (trailer.U32() != Crc(body)) return std::nullopt;

    Reader in(body.substr(Magic.size()));
    const uint32_t count = in.U32();
    // Bounds the count before memory is allocated for it. With 100 bytes left at most 100 / 44 = 2
    // entries fit, so a count of 3 is refused. Dividing avoids the overflow that multiplying the
    // count could cause.
    if (count > in.Left() / FixedEntryBytes) return std::nullopt;
    std::vector<SaveDataEntity> entities(count);
    for (SaveDataEntity& e : entities) {
        e.typeId = static_cast<int32_t>(in.U32());
        for (float* f : {&e.positionX, &e.positionY, &e.rotateAngle, &e.scaleX, &e.scaleY,
                         &e.color.colorStore[0], &e.color.colorStore[1], &e.color.colorStore[2],
                         &e.color.colorStore[3]})
            *f = in.F32();
        const uint32_t length = in.U32();
        e.text = std::string(in.Take(length));
        // One test covers all the reads of this entry, including a text length that runs past the
        // end.
        if (!in.ok) return std::nullopt;
    }
    // Bytes left over mean that the count and the contents disagree, so the whole file is refused.
    if (in.Left() != 0) return std::nullopt;
    return entities;
}

PlacedObjectsFile::ReadResult PlacedObjectsFile::Read(const std::filesystem::path& path,
                                                      std::vector<SaveDataEntity>& entities,
                                                      std::string& reason) {
    // Cleared first, so the list is empty on every result but Read.
    entities.clear();
    std::string bytes;
    switch (engine::DataFile::Read(path, MaxFileBytes, bytes, reason)) {
        case engine::DataFile::Status::Absent:
            return ReadResult::Absent;
        case engine::DataFile::Status::Read:
            break;
        case engine::DataFile::Status::NotRegular:
        case engine::DataFile::Status::TooLarge:
        case engine::DataFile::Status::Failed:
            return ReadResult::Damaged;
    }
    auto decoded = Decode(bytes);
    if (!decoded) {
        // An empty file fails Decode like any other damaged one; it only gets its own wording.
        reason = bytes.empty() ? "it is empty" : "its contents fail the check";
        return ReadResult::Damaged;
    }
    entities = std::move(*decoded);
    return ReadResult::Read;
}

bool PlacedObjectsFile::Write(const std::filesystem::path& path,
                              const std::vector<SaveDataEntity>& entities, std::string& error) {
    // The temporary file lies in the same folder, as rename cannot cross file systems. O_TRUNC
    // drops whatever an interrupted save left in it.
    const std::filesystem::path temporary = path.string() + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    // The data must be on disk before the rename; otherwise a power loss could leave the final
    // name on an incomplete file. A failed write skips the sync.
    bool ok = WriteAll(fd, Encode(entities)) && ::fsync(fd) == 0;
    if (!ok) error = std::strerror(errno);
    // Close can report a late write error, but an earlier error keeps its message.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = std::strerror(errno);
    }
    if (!ok) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    // The rename swaps the file in one step, so a reader sees either the old contents or the new.
    // Until then a failure leaves the old file as it was.
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        error = std::strerror(errno);
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    // The rename itself reaches the disk with the folder's entry.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    // Done as a best effort: the new file is already in place, so a failure here does not turn the
    // save into an error.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return true;
}
