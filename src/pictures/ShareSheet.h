#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The share sheet in its desktop form. The shared file is written into a folder under its final
// name only once it is complete (a temporary file, synced, then renamed over any earlier one),
// and opening the sheet logs what a share sheet would be handed (file, subject, text) and
// offers the file to the desktop.
class ShareSheet {
  public:
    // Writes `bytes` as `fileName` into `folder` (created when missing), replacing an earlier
    // file of that name; the file is there complete or not at all. Returns the file, or nothing
    // with `error` set.
    static std::optional<std::filesystem::path> WriteFile(const std::filesystem::path& folder,
                                                          std::string_view fileName,
                                                          std::span<const uint8_t> bytes,
                                                          std::string& error);
    // Opens the sheet with `file`, `subject` and `text`: logs
    // `ShareSheet: share <file> subject "<subject>" text "<text>"` and hands the file to the
    // desktop. False (logged) when the file is not there or the desktop cannot take it.
    static bool Open(const std::filesystem::path& file, std::string_view subject,
                     std::string_view text);
};
