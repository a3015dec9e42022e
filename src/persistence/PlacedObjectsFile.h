#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/SaveDataEntity.h"

// The file "Entities.gd" that holds the characters placed on the main studio. Layout, all numbers
// little-endian: the magic "MBE1"; the entry count (u32); per entry typeId (i32), positionX,
// positionY, rotateAngle, scaleX, scaleY and the four colour channels (IEEE floats, bit for bit),
// the text's byte count (u32) and its bytes; last the CRC-32 of everything before it (u32). A
// file that is cut short or changed anywhere fails the check and reads as damaged.
class PlacedObjectsFile {
  public:
    // The file name in the private data folder.
    static constexpr const char* FileName = "Entities.gd";

    // The bytes of a file holding `entities`; rotations as SaveDataEntity::StoredAngle gives them.
    static std::string Encode(const std::vector<SaveDataEntity>& entities);
    // The entries of a file's bytes; none when the bytes are not a whole, unchanged file.
    static std::optional<std::vector<SaveDataEntity>> Decode(std::string_view bytes);

    // Largest file read: far beyond any real studio (a million placed characters with long
    // texts), so that a huge file or endless device in its place is refused without reading it.
    static constexpr size_t MaxFileBytes = size_t{256} << 20;

    // What reading the file found.
    enum class ReadResult { Absent, Read, Damaged };
    // Reads the file at `path` into `entities` (left empty unless the result is Read). Anything
    // but a whole regular file of at most MaxFileBytes reads as Damaged, with `reason` saying
    // why: a folder, a device, a FIFO (never waited on), a file too large, empty or changed.
    static ReadResult Read(const std::filesystem::path& path, std::vector<SaveDataEntity>& entities,
                           std::string& reason);
    // Replaces the file at `path` by one holding `entities`: the bytes go to a temporary file
    // beside it, are flushed to the disk and renamed into place, so the file is always either the
    // old or the new one. False (with `error` set) when it cannot be written.
    static bool Write(const std::filesystem::path& path,
                      const std::vector<SaveDataEntity>& entities, std::string& error);
};
