#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Facts about the app and the machine it runs on: version, platform, system memory and the
// graphics device. The platform and the memory size can be set from the command line so that
// platform-dependent behaviour can be tried on a desktop.
class AppInfo {
  public:
    // The platforms the app knows.
    enum class Platform { Desktop, Android, Ios };

    // The app's version ("0.1.0").
    std::string Version() const;
    // The platform the app behaves as (default Desktop).
    Platform CurrentPlatform() const;
    // The platform's name: "desktop", "android" or "ios".
    std::string PlatformName() const;
    // True where the Escape key means back: Android's back key and the desktop's Escape (iOS
    // has no back key).
    bool HasBackKey() const;
    // Sets the platform by name ("desktop", "android", "ios"); an unknown name is logged and
    // leaves the platform unchanged. Returns whether the name was known.
    bool SetPlatform(std::string_view name);
    // The name of `platform`.
    static std::string_view NameOf(Platform platform);

    // The machine's memory in MB (from /proc/meminfo, else SDL), or the value set.
    int SystemMemoryMB() const;
    // Reports `megabytes` instead of the machine's memory; 0 or less goes back to the machine's.
    void SetSystemMemoryMB(int megabytes);

    // A description of the graphics device, set by the renderer ("" until then).
    std::string GraphicsDeviceVersion() const;
    // Records the renderer's description of the graphics device.
    void SetGraphicsDeviceVersion(std::string description);

  private:
    mutable std::mutex mutex;
    Platform platform = Platform::Desktop;
    std::optional<int> memoryOverride;
    mutable std::optional<int> machineMemory;
    std::string graphicsDeviceVersion;
};

}  // namespace engine
