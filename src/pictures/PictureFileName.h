#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Names of saved pictures: "MB_" + the local date and time "yyyyMMdd_HHmmss" + a suffix +
// ".png", e.g. MB_20240131_235959.png.
class PictureFileName {
  public:
    // The suffix of a character picture.
    static constexpr const char* CharacterSuffix = "_character";

    // The name for `localSeconds` (local seconds since 1970-01-01 00:00:00, no zone).
    static std::string For(int64_t localSeconds, std::string_view suffix = {});
    // The name for the local clock's current time.
    static std::string Now(std::string_view suffix = {});
};
