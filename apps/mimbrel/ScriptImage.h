#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An RGBA picture as the runner compares it: a screenshot or a part of one, and the reference
// pictures kept beside the scripts. Rows run from the top down.
class ScriptImage {
  public:
    int width = 0;
    int height = 0;
    // Four bytes per pixel, red first.
    std::vector<uint8_t> pixels;

    // Reads a PNG; false when it cannot be read.
    bool Load(const std::string& path);
    // Writes the picture as PNG; false when it cannot be written.
    bool Save(const std::string& path) const;
    // The part at (x, y) of size w × h; false when it does not lie inside the picture.
    bool Crop(int x, int y, int w, int h, ScriptImage& out) const;
    // The picture `factor` times smaller on each side, every pixel the mean of a factor × factor
    // block (the sides must be multiples of `factor`).
    ScriptImage Downscaled(int factor) const;
    // Number of pixels in which some channel differs from `other` by more than `threshold`
    // (both pictures of the same size).
    int CountDifferent(const ScriptImage& other, int threshold) const;
};
