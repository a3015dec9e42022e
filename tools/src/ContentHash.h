#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tools {

// A 64-bit FNV-1a hash fed piece by piece; names cache entries after what they were made from.
class ContentHash {
  public:
    // Adds bytes to the hash.
    ContentHash& Add(std::string_view bytes);
    // Adds a number in a fixed textual form, so that 1.0 and 1 hash alike.
    ContentHash& Add(double number);
    // The hash as 16 lowercase hexadecimal digits.
    std::string Hex() const;

  private:
    uint64_t state = 0xcbf29ce484222325ULL;
};

}  // namespace tools
