#pragma once

#include <filesystem>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

namespace tools {

// Collects the content errors of one build run, in the "file:line:column: error: text" form
// that editors and build logs understand. Safe to use from several threads.
class Diagnostics {
  public:
    // An error at a line and column (both counted from 1) of a file.
    void Error(const std::filesystem::path& file, int line, int column, const std::string& text);
    // An error about a whole file.
    void Error(const std::filesystem::path& file, const std::string& text);
    // A warning about a file: printed, but the build goes on.
    void Warning(const std::filesystem::path& file, const std::string& text);

    bool HasErrors() const { return ErrorCount() > 0; }
    // Number of errors reported so far.
    int ErrorCount() const;
    // Every error and warning line, in the order they were reported.
    std::vector<std::string> Lines() const;
    // Writes every line to `out`, one per line.
    void Print(std::ostream& out) const;

  private:
    mutable std::mutex mutex;
    std::vector<std::string> lines;
    int errorCount = 0;
};

}  // namespace tools
