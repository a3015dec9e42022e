/*
 * Gathers messages as finished text lines behind one mutex, so that parallel jobs can report into
 * the same object; errors are also counted, warnings only listed.
 */
#include "tools/src/Diagnostics.h"

namespace tools {

void Diagnostics::Error(const std::filesystem::path& file, int line, int column,
                        const std::string& text) {
    std::lock_guard lock(mutex);
    lines.push_back(file.string() + ":" + std::to_string(line) + ":" + std::to_string(column) +
                    ": error: " + text);
    ++errorCount;
}

void Diagnostics::Error(const std::filesystem::path& file, const std::string& text) {
    std::lock_guard lock(mutex);
    lines.push_back(file.string() + ": error: " + text);
    ++errorCount;
}

void Diagnostics::Warning(const std::filesystem::path& file, const std::string& text) {
    std::lock_guard lock(mutex);
    // errorCount stays as it is, so warnings alone never make HasErrors true.
    lines.push_back(file.string() + ": warning: " + text);
}

int Diagnostics::ErrorCount() const {
    std::lock_guard lock(mutex);
    return errorCount;
}

std::vector<std::string> Diagnostics::Lines() const {
    std::lock_guard lock(mutex);
    return lines;
}

void Diagnostics::Print(std::ostream& out) const {
    // Loops over the copy that Lines returns, so the lock is not held during output. Taking it
    // here as well would lock a non-recursive mutex twice.
    for (const std::string& line : Lines()) out << line << '\n';
}

}  // namespace tools
