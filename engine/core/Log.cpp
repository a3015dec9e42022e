/*
 * Stores log lines in memory and passes them to a spdlog logger on stderr. The three public
 * writers go through Write, and each access to the shared LogState holds its mutex, so lines from
 * several threads keep the same order in memory and on the console.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {

namespace {

// Kept lines and console state, shared by every thread that logs.
struct LogState {
    std::mutex mutex;
    std::vector<Log::Entry> entries;
    bool console = true;
    std::shared_ptr<spdlog::logger> logger = spdlog::stderr_color_mt("mimbrel");
};

LogState& State() {
    // Built on the first call, so it exists before its first use whatever the order of static
    // initialisation.
    static LogState state;
    return state;
}

}  // namespace

void Log::Info(std::string_view text) {
    Write(Level::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(Level::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(Level::Error, text);
}

void Log::Write(Level level, std::string_view text) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Bound the memory kept by very long runs; old lines matter least to scripts.
    if (s.entries.size() >= 200000) s.entries.erase(s.entries.begin(), s.entries.begin() + 100000);
    s.entries.push_back({level, std::string(text)});
    // Checked after the line is stored, so Count also finds silenced lines.
    if (!s.console) return;
    switch (level) {
        case Level::Info:
            // The text goes in as an argument, since braces in it would otherwise be read as
            // format fields.
            s.logger->info("{}", text);
            break;
        case Level::Warning:
            s.logger->warn("{}", text);
            break;
        case Level::Error:
            s.logger->error("{}", text);
            break;
    }
}

bool Log::Contains(std::string_view needle) {
    // Takes no lock here, because Count locks the same non-recursive mutex.
    return Count(needle) > 0;
}

int Log::Count(std::string_view needle) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    int n = 0;
    for (const auto& e : s.entries)
        if (e.text.find(needle) != std::string::npos) ++n;
    return n;
}

std::vector<Log::Entry> Log::Entries() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.entries;
}

void Log::Clear() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.entries.clear();
}

void Log::SetConsole(bool enabled) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.console = enabled;
}

}  // namespace engine
