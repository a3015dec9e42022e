#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace engine {

// Writes an RGBA picture as a PNG file a band of rows at a time (libpng), so that a picture
// read back in bands never has to be in memory whole.
class PngWriter {
  public:
    PngWriter() = default;
    ~PngWriter();
    PngWriter(const PngWriter&) = delete;
    PngWriter& operator=(const PngWriter&) = delete;

    // Creates `path` for a `width` x `height` picture; false (with Error()) on failure.
    bool Open(const std::string& path, int width, int height);
    // Appends `count` rows of straight RGBA bytes, top row first, `width` * 4 bytes apart.
    bool WriteRows(const uint8_t* rows, int count);
    // Ends the file once every row is written; false when a row is missing or writing failed.
    bool Finish();
    // Why the last call failed.
    const std::string& Error() const { return error; }

  private:
    // Frees libpng's state and closes the file; a file not finished is removed.
    void Close();

    std::FILE* file = nullptr;
    void* png = nullptr;
    void* info = nullptr;
    std::string path;
    int width = 0;
    int height = 0;
    int written = 0;
    std::string error;
};

}  // namespace engine
