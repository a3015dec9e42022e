/*
 * Answers questions about the running app: version, platform, memory and graphics device. The
 * platform and the memory override are set by callers, while the machine's own memory is measured
 * on the first query that needs it and then cached. The mutex guards these fields, so getters and
 * setters may be called from different threads. HasBackKey and PlatformName take no lock
 * themselves, because CurrentPlatform does.
 */
#include "engine/services/AppInfo.h"

#include <SDL_cpuinfo.h>

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace engine {

namespace {

// MemTotal from /proc/meminfo in MB, or 0 when it cannot be read.
int MemInfoMB() {
    // The value is given in kB, so a line with 16384000 yields 16000 MB. Text that does not parse
    // as a number yields 0, like a missing line.
    std::ifstream in("/proc/meminfo");
    std::string line;
    while (std::getline(in, line)) {
        if (!line.starts_with("MemTotal:")) continue;
        std::istringstream fields(line.substr(9));
        long long kilobytes = 0;
        fields >> kilobytes;
        return kilobytes > 0 ? static_cast<int>(kilobytes / 1024) : 0;
    }
    return 0;
}

}  // namespace

std::string AppInfo::Version() const {
    return MIMBREL_VERSION;
}

AppInfo::Platform AppInfo::CurrentPlatform() const {
    std::lock_guard lock(mutex);
    return platform;
}

bool AppInfo::HasBackKey() const {
    return CurrentPlatform() != Platform::Ios;
}

std::string AppInfo::PlatformName() const {
    return std::string(NameOf(CurrentPlatform()));
}

std::string_view AppInfo::NameOf(Platform platform) {
    switch (platform) {
        case Platform::Android:
            return "android";
        case Platform::Ios:
            return "ios";
        case Platform::Desktop:
            break;
    }
    return "desktop";
}

bool AppInfo::SetPlatform(std::string_view name) {
    for (Platform candidate : {Platform::Desktop, Platform::Android, Platform::Ios}) {
        if (NameOf(candidate) != name) continue;
        // Locked just for the write: NameOf is static and reads no shared state.
        std::lock_guard lock(mutex);
        platform = candidate;
        return true;
    }
    Log::WarningF("AppInfo: unknown platform \"{}\" (expected desktop, android or ios)", name);
    return false;
}

int AppInfo::SystemMemoryMB() const {
    std::lock_guard lock(mutex);
    if (memoryOverride) return *memoryOverride;
    // Cached separately from the override, so clearing the override brings this value back without
    // measuring again.
    if (!machineMemory) {
        int megabytes = MemInfoMB();
        machineMemory = megabytes > 0 ? megabytes : SDL_GetSystemRAM();
    }
    return *machineMemory;
}

void AppInfo::SetSystemMemoryMB(int megabytes) {
    std::lock_guard lock(mutex);
    memoryOverride = megabytes > 0 ? std::optional(megabytes) : std::nullopt;
}

std::string AppInfo::GraphicsDeviceVersion() const {
    std::lock_guard lock(mutex);
    return graphicsDeviceVersion;
}

void AppInfo::SetGraphicsDeviceVersion(std::string description) {
    std::lock_guard lock(mutex);
    graphicsDeviceVersion = std::move(description);
}

}  // namespace engine
