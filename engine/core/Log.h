#pragma once

#include <spdlog/fmt/fmt.h>

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The engine's log: three levels, written through spdlog and kept in memory so that
// automation scripts and tests can ask whether a line was written.
class Log {
  public:
    // Severity of a log line.
    enum class Level { Info, Warning, Error };

    // One line as it was written.
    struct Entry {
        Level level;
        std::string text;
    };

    // Writes an information line.
    static void Info(std::string_view text);
    // Writes a warning line.
    static void Warning(std::string_view text);
    // Writes an error line.
    static void Error(std::string_view text);

    // Formatting helpers in the style of fmt::format.
    template <typename... Args>
    static void InfoF(fmt::format_string<Args...> f, Args&&... args) {
        Info(fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void WarningF(fmt::format_string<Args...> f, Args&&... args) {
        Warning(fmt::format(f, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void ErrorF(fmt::format_string<Args...> f, Args&&... args) {
        Error(fmt::format(f, std::forward<Args>(args)...));
    }

    // True when a line containing `needle` was written since start or the last Clear.
    static bool Contains(std::string_view needle);
    // Number of lines containing `needle`.
    static int Count(std::string_view needle);
    // A copy of every line kept in memory.
    static std::vector<Entry> Entries();
    // Forgets the kept lines (tests call it between cases).
    static void Clear();
    // Silences or restores console output (the kept lines are always recorded).
    static void SetConsole(bool enabled);

  private:
    static void Write(Level level, std::string_view text);
};

}  // namespace engine
